// How the 3D view reaches the screen: stretched from the render scale, and through the cameras'
// image effects.
#include <nlohmann/json.hpp>

#include "GlFixture.h"
#include "platform/render/Quality.h"

namespace vkt {
namespace {

using nlohmann::json;

constexpr vk::Color kBackground{0.8f, 0.2f, 0.2f, 1};

// A camera that only clears to the background, with the given effect components beside it.
json camera_scene(const json& effects) {
  json components = json::array(
      {{{"type", "Camera"}, {"fields", {{"clear_flags", 1}, {"background", {0.8, 0.2, 0.2, 1}}}}}});
  for (const json& e : effects) components.push_back(e);
  return {{"objects", {{{"name", "Cam"}, {"tag", "MainCamera"}, {"components", components}}}}};
}

TEST_F(GlFixture, ALowerRenderScaleStillFillsTheWholeScreen) {
  load(camera_scene(json::array()));
  vk::Quality::get().set_resolution(640, 360, true);
  Frame f = frame();
  for (auto [x, y] : {std::pair{0, 0}, {1279, 719}, {640, 360}, {1279, 0}})
    EXPECT_TRUE(f.at(x, y).near(kBackground, 2)) << x << "," << y << ": " << f.at(x, y);
}

TEST_F(GlFixture, VignetteDarkensTheCornersAndLeavesTheCentre) {
  load(camera_scene({{{"type", "Vignette"}, {"fields", {{"intensity", 1}, {"smoothness", 0.3}}}}}));
  Frame f = frame();
  EXPECT_TRUE(f.at(640, 360).near(kBackground, 2)) << f.at(640, 360);
  EXPECT_TRUE(f.at(1, 1).near(vk::Color::black(), 20)) << f.at(1, 1);
}

TEST_F(GlFixture, BloomAddsTheGlowOfWhatLiesAboveItsThreshold) {
  struct Case {
    float threshold;
    int red, green;  // at the centre
  } cases[] = {
      // Red passes 0.5 by 0.3 (a glow of 0.6, saturating); green stays under it.
      {0.5f, 255, 51},
      {0.9f, 204, 51},  // nothing above the threshold: the picture as it was
  };
  for (const Case& c : cases) {
    load(camera_scene({{{"type", "Bloom"}, {"fields", {{"intensity", 1}, {"threshold", c.threshold}}}}}));
    Frame f = frame();
    Pixel p = f.at(640, 360);
    EXPECT_NEAR(p.r, c.red, 3) << "threshold " << c.threshold << ": " << p;
    EXPECT_NEAR(p.g, c.green, 3) << "threshold " << c.threshold << ": " << p;
  }
}

}  // namespace
}  // namespace vkt
