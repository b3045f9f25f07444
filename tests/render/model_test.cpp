#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "Assets.h"
#include "platform/core/SceneBuilder.h"
#include "platform/render/InstancedRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Model.h"
#include "platform/render/RenderService.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using vk::Vec3;

std::vector<fs::path> model_files() {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(vkt::asset_dir() / "models"))
    if (e.path().extension() == ".glb") out.push_back(e.path());
  return out;
}

TEST(Models, EveryModelLoadsWithNamedLitParts) {
  ASSERT_FALSE(model_files().empty());
  for (const fs::path& f : model_files()) {
    vk::Model m = vk::Model::load(f);
    ASSERT_FALSE(m.parts.empty()) << f;
    for (const vk::ModelPart& p : m.parts) {
      if (p.mesh.vertices.empty()) continue;
      const std::string where = f.filename().string() + "#" + p.name;
      ASSERT_EQ(p.mesh.normals.size(), p.mesh.vertices.size()) << where;
      ASSERT_EQ(p.mesh.uvs.size(), p.mesh.vertices.size()) << where;
      EXPECT_NE(m.material(p.material), nullptr) << where;
      // After the mirror into the game's frame each triangle must still face where its normals
      // point, or the back-face cull would hide the outside of the car.
      size_t agree = 0, triangles = p.mesh.triangles.size() / 3;
      const auto& t = p.mesh.triangles;
      const auto& v = p.mesh.vertices;
      for (size_t i = 0; i < t.size(); i += 3) {
        Vec3 n = p.mesh.normals[t[i]] + p.mesh.normals[t[i + 1]] + p.mesh.normals[t[i + 2]];
        agree += dot(cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]), n) >= 0;
      }
      EXPECT_GE(agree, triangles * 99 / 100) << where;
    }
    for (const vk::TextureDesc& tex : m.textures) EXPECT_EQ(tex.problem(), "") << tex.name;
  }
}

TEST(Models, TheCarStandsInTheGamesFrame) {
  vk::Model car = vk::Model::load(vkt::asset_dir() / "models" / "velkor.glb");
  Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  auto centre = [&](const char* name) {
    const vk::ModelPart* p = car.part(name);
    EXPECT_NE(p, nullptr) << name;
    return p ? p->offset + p->mesh.bounds().center : Vec3{};
  };
  auto placed = [&](const vk::ModelPart& p) {  // offsets add up along the parents
    Vec3 at = p.offset;
    for (const vk::ModelPart* q = car.part(p.parent); q; q = car.part(q->parent)) at = at + q->offset;
    return at;
  };
  for (const vk::ModelPart& p : car.parts)
    for (Vec3 v : p.mesh.vertices) {
      v = v + placed(p);
      lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
      hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
  EXPECT_NEAR(hi.z - lo.z, 4.0f, 0.1f) << "length";
  EXPECT_NEAR(hi.y - lo.y, 1.4f, 0.05f) << "height";
  EXPECT_NEAR(lo.y, 0.0f, 0.01f) << "tyres on the ground";
  EXPECT_GT(centre("HEAD_L").z, 1.8f) << "headlamps at the nose, towards +z";
  EXPECT_LT(centre("HEAD_L").x, -0.3f) << "the left lamp on the left, −x";
  EXPECT_LT(centre("TAIL_R").z, -1.8f);
  // Wheels turn about their own origin: their offset is the axle's centre.
  const vk::ModelPart* wheel = car.part("WHEEL_FR");
  ASSERT_NE(wheel, nullptr);
  EXPECT_NEAR(distance(wheel->offset, Vec3{0.72f, 0.28f, 1.25f}), 0, 0.01f);
  EXPECT_NEAR(wheel->mesh.bounds().center.length(), 0, 0.02f);
  EXPECT_EQ(car.part("WHEEL_FR_RIM")->parent, "WHEEL_FR");
}

// Collects every "model#part" mesh name in a scene or prefab document.
void part_names(const json& j, std::vector<std::string>& out) {
  if (j.is_object()) {
    for (auto& [k, v] : j.items()) {
      if (k == "mesh" && v.is_string() && vk::split_part_name(v.get<std::string>())) out.push_back(v);
      part_names(v, out);
    }
  } else if (j.is_array()) {
    for (const json& v : j) part_names(v, out);
  }
}

TEST(Models, EveryPartAPrefabOrSceneNamesExists) {
  vkt::TestWorld w;
  std::vector<std::string> names;
  for (const char* dir : {"prefabs", "scenes"})
    for (const auto& e : fs::directory_iterator(vkt::asset_dir() / dir))
      if (e.path().extension() == ".json") part_names(json::parse(std::ifstream(e.path())), names);
  ASSERT_FALSE(names.empty());
  for (const std::string& n : names) EXPECT_NE(vk::RenderService::get().mesh(n), nullptr) << n;
}

TEST(Models, PartsWearTheCataloguesMaterialsOrTheirOwn) {
  vkt::TestWorld w;
  auto& rs = vk::RenderService::get();
  // The garage's and every driving scene's car body, as generated from the model.
  vk::GameObject* car = w.engine().instantiate("VELKOR_BODY", {}, vk::Quat::identity());
  ASSERT_NE(car, nullptr);
  auto* body = car->find_child("BODY")->get_component<vk::MeshRenderer>();
  auto* plate = car->find_child("PLATE_F")->get_component<vk::MeshRenderer>();
  // The paint is the garage's catalogue material, shared, so a paint change shows on the model.
  EXPECT_EQ(body->shared_material(), rs.material("CAR_PAINT").get());
  ASSERT_NE(body->mesh_data(), nullptr);
  EXPECT_GT(body->mesh_data()->vertices.size(), 500u) << "cut finely enough to dent";
  // The plate's material is the model's own, with the model's image.
  ASSERT_NE(plate->shared_material(), nullptr);
  EXPECT_EQ(plate->shared_material()->main_texture.name, "velkor#PLATE_TEX");
  const vk::TextureDesc* tex = rs.texture("velkor#PLATE_TEX");
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->kind, "image");
  EXPECT_EQ(rs.mesh("velkor#NO_SUCH_PART"), nullptr);
}

TEST(Models, ScatteredCopiesOfAPartWearItsMaterial) {
  vkt::TestWorld w;
  vkt::TempDir dir;
  vkt::write_json(dir / "scene.json",
                  {{"objects",
                    {{{"name", "PLATES"},
                      {"components", {{{"type", "InstancedRenderer"}, {"fields", {{"mesh", "velkor#PLATE_F"}}}}}}}}}});
  w.engine().load_scene_file(dir / "scene.json");
  auto* copies = w.object("PLATES")->get_component<vk::InstancedRenderer>();
  ASSERT_NE(copies->shared_material(), nullptr);
  EXPECT_EQ(copies->shared_material()->main_texture.name, "velkor#PLATE_TEX");
}

TEST(Models, ABrokenFileIsRefusedByName) {
  vkt::RenderAssets assets;
  fs::create_directories(assets.path() / "models");
  std::ofstream(assets.path() / "models" / "broken.glb") << "glTF but not really";
  vkt::TestWorld w({.assets = assets.path()});
  try {
    vk::RenderService::get().mesh("broken#BODY");
    FAIL() << "a broken model loaded";
  } catch (const vk::SceneError& e) {
    EXPECT_THAT(e.what(), testing::HasSubstr("broken.glb"));
  }
  EXPECT_THROW(vk::RenderService::get().mesh("missing#BODY"), vk::SceneError);
}

}  // namespace
