#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include "harness/TestWorld.h"
#include "platform/core/Time.h"
#include "platform/services/Device.h"

namespace {

struct InputTest : testing::Test {
  // Declared before the input reference, so the world is built first.
  vkt::TestWorld w{{.real_assets = false}};
  vk::Input& in = vk::Input::get();
  void frame(float dt = 0.1f) { w.frames(1, dt); }
};

TEST_F(InputTest, KeyEdgesLastOneFrame) {
  in.set_key("Space", true);
  EXPECT_FALSE(in.key("space")) << "nothing is seen before the next frame";
  frame();
  EXPECT_TRUE(in.key("space"));
  EXPECT_TRUE(in.key_pressed("SPACE"));
  EXPECT_TRUE(in.button_pressed("Jump"));
  frame();
  EXPECT_TRUE(in.key("space"));
  EXPECT_FALSE(in.key_pressed("space"));
  in.set_key("space", false);
  frame();
  EXPECT_FALSE(in.key("space"));
  EXPECT_TRUE(in.key_released("space"));
  frame();
  EXPECT_FALSE(in.key_released("space"));
}

// Down and up arrive before the same frame: both edges are reported although the key already reads
// as up.
TEST_F(InputTest, TapBetweenFramesShowsBothEdgesOnce) {
  in.press_back();
  frame();
  EXPECT_TRUE(in.back_pressed());
  EXPECT_TRUE(in.back_released());
  EXPECT_FALSE(in.key("escape"));
  EXPECT_TRUE(in.button_released("Cancel"));
  frame();
  EXPECT_FALSE(in.back_released());
}

TEST_F(InputTest, KeyAxisRampsSnapsAndFallsBack) {
  in.set_key("right", true);
  frame(0.1f);
  EXPECT_NEAR(in.axis("Horizontal"), 0.3f, 1e-5f);
  EXPECT_EQ(in.axis_raw("Horizontal"), 1);
  frame(0.2f);
  frame(0.2f);
  // 0.3 plus two steps of 0.6 would make 1.5.
  EXPECT_EQ(in.axis("Horizontal"), 1) << "capped at 1";
  // The opposite key: through 0 at once, then towards -1.
  in.set_key("right", false);
  in.set_key("a", true);
  frame(0.1f);
  // Without the jump through 0 the axis would only have come down from 1 to 0.7.
  EXPECT_NEAR(in.axis("Horizontal"), -0.3f, 1e-5f);
  in.set_key("a", false);
  frame(0.05f);
  EXPECT_NEAR(in.axis("Horizontal"), -0.15f, 1e-5f) << "falls back at 3 per second";
  frame(0.1f);
  // A full step of 0.3 from -0.15 would overshoot to 0.15; the axis stops at 0.
  EXPECT_EQ(in.axis("Horizontal"), 0);
}

TEST_F(InputTest, AxisFollowsRealTimeNotGameTime) {
  vk::Time::set_time_scale(0);
  in.set_key("w", true);
  frame(0.1f);
  EXPECT_NEAR(in.axis("Vertical"), 0.3f, 1e-5f);
}

TEST_F(InputTest, SetAxisOverridesKeysUntilCleared) {
  in.set_key("left", true);
  in.set_axis("Horizontal", 2.0f);
  frame();
  EXPECT_EQ(in.axis("Horizontal"), 1) << "clamped";
  EXPECT_EQ(in.axis_raw("Horizontal"), 1);
  in.clear_axis("Horizontal");
  frame(0.1f);
  // Left was held during the overridden frame too. Had the ramp run on underneath, this would be
  // -0.6.
  EXPECT_NEAR(in.axis("Horizontal"), -0.3f, 1e-5f) << "the keys rested meanwhile and ramp from 0";
}

TEST_F(InputTest, JumpAxisFollowsItsKeyAtOnce) {
  in.set_key("space", true);
  frame(0.01f);
  // A ramp of 3 per second would have reached only 0.03 here.
  EXPECT_EQ(in.axis("Jump"), 1);
  EXPECT_EQ(in.axis("NoSuchAxis"), 0);
}

TEST_F(InputTest, TouchPhasesAcrossFrames) {
  in.touch_began(3, {10, 10});
  frame();
  ASSERT_EQ(in.touches().size(), 1u);
  EXPECT_EQ(in.touch(3)->phase, vk::TouchPhase::Began);
  frame();
  EXPECT_EQ(in.touch(3)->phase, vk::TouchPhase::Stationary);
  in.touch_moved(3, {15, 10});
  in.touch_moved(3, {20, 12});
  frame();
  EXPECT_EQ(in.touch(3)->phase, vk::TouchPhase::Moved);
  // Both moves of the frame add up, from {10, 10} to {20, 12}.
  EXPECT_EQ(in.touch(3)->delta, (vk::Vec2{10, 2}));
  EXPECT_EQ(in.touch(3)->position, (vk::Vec2{20, 12}));
  in.touch_ended(3, {20, 12});
  frame();
  EXPECT_EQ(in.touch(3)->phase, vk::TouchPhase::Ended);
  EXPECT_TRUE(in.pointer_released());
  frame();
  EXPECT_TRUE(in.touches().empty());
}

TEST_F(InputTest, QuickTapKeepsBothPhases) {
  in.touch_began(1, {5, 5});
  // The end came in the same frame as the start, so it is held back for one frame and a reader
  // sees each phase.
  in.touch_ended(1, {5, 5});
  in.touch_moved(9, {1, 1});  // never began: ignored
  frame();
  ASSERT_EQ(in.touches().size(), 1u);
  EXPECT_EQ(in.touch(1)->phase, vk::TouchPhase::Began);
  frame();
  EXPECT_EQ(in.touch(1)->phase, vk::TouchPhase::Ended);
  frame();
  EXPECT_EQ(in.touch(1), nullptr);
}

TEST_F(InputTest, TiltAndScreen) {
  EXPECT_EQ(in.tilt(), (vk::Vec3{0, 0, -1}));
  in.set_tilt(0.4f);
  EXPECT_EQ(in.tilt(), (vk::Vec3{0.4f, 0, -1}));
  w.device().set_screen_size(1920, 1080);
  EXPECT_EQ(vk::screen_size(), (vk::Vec2{1920, 1080}));
}

}  // namespace
