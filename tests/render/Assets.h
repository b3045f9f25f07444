/*
 * Builds a throwaway asset directory for the render tests: one JSON catalogue of textures,
 * materials, meshes and sprites, plus a scene file. A test makes a RenderAssets, optionally with
 * its own scene, and hands path() to the world under test.
 */
#pragma once
// A test's own asset directory with a small render catalogue.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "harness/TestWorld.h"

namespace vkt {

inline void write_json(const std::filesystem::path& p, const nlohmann::json& j) {
  std::filesystem::create_directories(p.parent_path());
  // The stream is a temporary, so the file is flushed and closed by the end of this statement and
  // can be read at once.
  std::ofstream(p) << j.dump(1);
}

inline nlohmann::json render_catalogue() {
  using nlohmann::json;
  // HILLS has one raised sample, index 4, the middle of the 3 by 3 grid. RAMP's order 0, 2, 1
  // gives the normal direction (0, 1, -1).
  return {{"textures",
           {{"RED_TEX", {{"kind", "solid"}, {"color", "#FF0000"}}},
            {"CHECK",
             {{"kind", "checker"}, {"size", 4}, {"cells", 2}, {"color", "#FFFFFF"}, {"color2", "#000000"}}}}},
          {"materials",
           {{"PAINT", {{"color", "#FFFFFF"}, {"main_texture", "RED_TEX"}, {"spec_gloss_texture", "RED_TEX"}}},
            {"DAY", {{"shader", "sky"}, {"color", {0.5, 0.7, 1.0}}}}}},
          {"meshes",
           {{"RAMP", {{"vertices", {{0, 0, 0}, {1, 0, 0}, {0, 1, 1}}}, {"triangles", {0, 2, 1}}}},
            {"HILLS",
             {{"heightfield",
               {{"size", {10, 10}}, {"samples", {3, 3}}, {"heights", {0, 0, 0, 0, 4, 0, 0, 0, 0}}}}}}}},
          {"sprites", {{"FLARE", json::object()}}}};
}

// An asset directory holding the catalogue above and a scene 0 (empty unless given).
struct RenderAssets {
  TempDir dir;
  explicit RenderAssets(const nlohmann::json& scene = {{"objects", nlohmann::json::array()}}) {
    write_json(dir / "render.json", render_catalogue());
    write_json(dir / "scenes" / "0_test.json", scene);
  }
  std::filesystem::path path() const { return dir.path(); }
};

}  // namespace vkt
