// A driving scene as a player sees it in a real window: the road ahead, the views from the car,
// the speed readout. The driving sandbox stands in as scene 1: its straight runs away from the
// chase camera.
#include <algorithm>
#include <string>

#include "GlFixture.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "profile/Prefs.h"
#include "vehicle/RovakCamManager.h"
#include "vehicle/RovakCarControllerV2.h"

namespace vkt {
namespace {

// Asphalt is a neutral grey, neither the green grass nor the blue sky nor the black of unlit boxes.
bool asphalt(const Pixel& p) {
  return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) < 14 && p.r > 30 && p.r < 140;
}
// Blue sky, or one of its pale clouds.
bool sky(const Pixel& p) { return (p.b > p.r + 30 && p.b > p.g + 20) || (p.r > 170 && p.b >= p.r - 8); }

class DrivingView : public GlFixture {
 protected:
  // The sandbox with the story off, so no message stands in front of the road.
  void SetUp() override {
    use_assets(sandbox_assets());
    world();
    prefs::set_int("STORY", 0);
    world().engine().load_scene_now(1);
    for (int i = 0; i < 30; ++i) frame();
  }
  // Share of the pixels in [x0, x1) x [y0, y1) (from the top, as in a screenshot) that pass.
  template <class F>
  static double share(const Frame& f, int x0, int y0, int x1, int y1, F&& test) {
    int n = f.count(x0, f.height - y1, x1, f.height - y0, test);
    return double(n) / double((x1 - x0) * (y1 - y0));
  }
  std::string shown(const char* path) { return world().object(path)->get_component<vk::Text>()->text; }
};

TEST_F(DrivingView, TheRoadIsDrawnInFrontOfTheCar) {
  Frame f;
  for (int i = 0; i < 90; ++i) f = frame();  // the chase camera swings in behind the car
  // Beside the car, where the straight runs away from the chase camera.
  EXPECT_GT(share(f, 380, 390, 490, 440, asphalt), 0.9) << f.at(430, f.height - 415);
}

TEST_F(DrivingView, TheChaseViewShowsTheWholeCarClearOfTheSpeedReadout) {
  for (int i = 0; i < 90; ++i) frame();
  vk::Rect readout = world().object("CAR_CONTROLS/DASHBOARD/READOUT")->get_component<vk::RectTransform>()->screen_rect();
  const vk::Transform& car = world().object("PLAYER_CAR")->transform();
  // The body's corners, bumpers to roof, as the camera projects them: all above the readout.
  float lowest = 1e9f;
  for (float x : {-0.8f, 0.8f})
    for (float y : {0.25f, 1.4f})
      for (float z : {-2.0f, 2.0f}) {
        vk::Vec3 p = car.position() + car.right() * x + car.up() * y + car.forward() * z;
        lowest = std::min(lowest, vk::Camera::main()->world_to_screen_point(p).y);
      }
  EXPECT_GT(lowest, readout.max.y) << "the readout's top at " << readout.max.y << " px";
}

TEST_F(DrivingView, TheCabinViewLooksThroughTheWindscreenAtSkyAndRoad) {
  auto* cams = world().engine().find_component<RovakCamManager>();
  ASSERT_NE(cams, nullptr);
  cams->ChangeCamera();  // bonnet
  cams->ChangeCamera();  // cabin
  ASSERT_EQ(cams->cameraChangeCount, 3);
  Frame f;
  for (int i = 0; i < 5; ++i) f = frame();
  // The middle of the windscreen: sky above the horizon, the road below it, nothing dark between.
  EXPECT_GT(share(f, 500, 200, 780, 320, sky), 0.95) << f.at(640, f.height - 260);
  EXPECT_GT(share(f, 560, 400, 720, 460, asphalt), 0.8) << f.at(640, f.height - 430);
}

TEST_F(DrivingView, TheBonnetViewLeavesTheLowerScreenToTheRoad) {
  auto* cams = world().engine().find_component<RovakCamManager>();
  cams->ChangeCamera();
  ASSERT_EQ(cams->cameraChangeCount, 2);
  Frame f;
  for (int i = 0; i < 5; ++i) f = frame();
  // Between the steering buttons and the gauges, a hand's width above the screen's bottom edge.
  EXPECT_GT(share(f, 360, 470, 480, 520, asphalt), 0.9) << f.at(420, f.height - 495);
}

TEST_F(DrivingView, TheSpeedReadoutCountsUpWhileDriving) {
  vk::Rect r = world().object("CAR_CONTROLS/DASHBOARD/READOUT/SPEED")->get_component<vk::RectTransform>()->screen_rect();
  auto ink = [&](const Frame& f) {
    std::vector<bool> lit;
    for (int y = int(r.min.y); y < int(r.max.y); ++y)
      for (int x = int(r.min.x); x < int(r.max.x); ++x) lit.push_back(f.at(x, y).r > 160);
    return lit;
  };
  Frame still = frame();
  EXPECT_EQ(shown("CAR_CONTROLS/DASHBOARD/READOUT/SPEED"), "0");
  vk::Input::get().set_key("up", true);
  std::vector<std::string> seen;
  std::vector<bool> last = ink(still);
  int changes = 0;
  for (int i = 0; i < 180; ++i) {
    Frame f = frame();
    if (i % 30 != 29) continue;
    seen.push_back(shown("CAR_CONTROLS/DASHBOARD/READOUT/SPEED"));
    std::vector<bool> now = ink(f);
    changes += now != last;
    last = now;
  }
  vk::Input::get().set_key("up", false);
  EXPECT_GT(RovakCarControllerV2::my_speed, 20);
  EXPECT_EQ(seen.back(), std::to_string(std::lround(RovakCarControllerV2::my_speed)));
  EXPECT_GE(changes, 5) << "the digits drawn stayed the same";
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end(), [](auto& a, auto& b) { return std::stoi(a) < std::stoi(b); }));
}

}  // namespace
}  // namespace vkt
