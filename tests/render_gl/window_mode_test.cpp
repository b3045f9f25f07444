// The player's window frame as the screen shows it: what is on the X server's screen while the
// game runs.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "OnScreen.h"
#include "app/WindowMode.h"
#include "harness/TestWorld.h"
#include "platform/core/Registry.h"

namespace vkt {
namespace {

using nlohmann::json;

struct Shown {
  int blue = 0, magenta = 0, green = 0;  // of every 16th pixel
};
std::ostream& operator<<(std::ostream& os, const Shown& s) {
  return os << "blue " << s.blue << ", magenta " << s.magenta << ", green " << s.green;
}

// The window's colours on the screen now.
Shown shown() {
  std::string why;
  Frame f = on_screen(why);
  EXPECT_EQ(why, "");
  Shown s;
  for (int y = 0; y < f.height; y += 4)
    for (int x = 0; x < f.width; x += 4) {
      Pixel p = f.at(x, y);
      s.blue += p.r < 40 && p.g < 40 && p.b > 200;
      s.magenta += p.r > 200 && p.g < 40 && p.b > 200;
      s.green += p.r < 40 && p.g > 200 && p.b < 40;
    }
  return s;
}

// Puts up the loading overlay and asks for scene 1 on its third frame, as a menu button does.
class StartsLoading : public vk::Component {
  VK_COMPONENT(StartsLoading)
  vk::Ref<vk::GameObject> overlay;
  int frames = 0;
  void fields(vk::FieldVisitor& v) override { v("overlay", overlay); }
  void on_update() override {
    if (++frames != 3) return;
    overlay->set_active(true);
    vk::engine().load_scene(1);
  }
};
VK_REGISTER(StartsLoading);

// Looks at the screen while the scene it belongs to is being built.
class LooksDuringLoad : public vk::Component {
  VK_COMPONENT(LooksDuringLoad)
  static inline Shown SEEN;
  void on_create() override { SEEN = shown(); }
};
VK_REGISTER(LooksDuringLoad);

json camera(json colour) {
  return {{"name", "Cam"},
          {"tag", "MainCamera"},
          {"components", {{{"type", "Camera"}, {"fields", {{"clear_flags", 1}, {"background", colour}}}}}}};
}

void write(const std::filesystem::path& p, const json& j) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p) << j.dump();
}

// Scene 0 clears to blue and has a hidden magenta overlay over the whole screen; scene 1 clears to
// green and looks at the screen while it loads.
TEST(WindowMode, TheLoadingOverlayIsOnScreenWhileTheNextSceneLoads) {
  TempDir dir;
  json full = {{"type", "RectTransform"}, {"fields", {{"anchor_min", {0, 0}}, {"anchor_max", {1, 1}}}}};
  write(dir / "scenes" / "0_first.json",
        {{"objects",
          {camera({0, 0, 1, 1}),
           {{"name", "Logic"}, {"components", {{{"type", "StartsLoading"}, {"fields", {{"overlay", "UI/LOADING"}}}}}}},
           {{"name", "UI"},
            {"components", {{{"type", "Canvas"}}}},
            {"children",
             {{{"name", "LOADING"},
               {"active", false},
               {"components", {full, {{"type", "Image"}, {"fields", {{"color", {1, 0, 1, 1}}}}}}}}}}}}}});
  write(dir / "scenes" / "1_next.json",
        {{"objects", {camera({0, 1, 0, 1}), {{"name", "Eyes"}, {"components", {{{"type", "LooksDuringLoad"}}}}}}}});

  app::Options options;
  options.frames = 10;
  app::WindowMode window(options);  // before the engine: it must not outlive the window
  TestWorld world({.assets = dir.path()});
  world.engine().load_scene_now(0);
  const int area = (1280 / 4) * (720 / 4);

  window.frame(world.engine());
  window.frame(world.engine());
  EXPECT_GT(shown().blue, area * 9 / 10) << "the first frame's picture shows after the second frame's step";
  window.frame(world.engine());  // the overlay goes up and scene 1 loads
  EXPECT_EQ(world.engine().scene_index(), 1);
  const Shown& during = LooksDuringLoad::SEEN;
  EXPECT_GT(during.magenta, area * 9 / 10) << during;
  window.frame(world.engine());
  Shown after = shown();
  EXPECT_GT(after.green, area * 9 / 10) << "the new scene's first picture: " << after;
}

}  // namespace
}  // namespace vkt
