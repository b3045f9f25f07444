// The node animation player: sampling, looping, holding the last key and cross-fading.
#include <gtest/gtest.h>

#include "harness/TestWorld.h"
#include "platform/render/Animation.h"

namespace {

vk::AnimationClip clip(const char* name, bool loop, float to_deg, float length = 1) {
  vk::AnimationClip c;
  c.name = name;
  c.loop = loop;
  c.length = length;
  c.tracks.push_back({"LEG", {{0, {0, 0, 0}}, {length / 2, {to_deg, 0, 0}}}});
  return c;
}

struct AnimationPlayer : testing::Test {
  vkt::TestWorld w{{.real_assets = false}};
  vk::GameObject* root = w.engine().create_object("WALKER");
  vk::GameObject* leg = w.engine().create_object("LEG", root);
  vk::Animation* anim = root->add_component<vk::Animation>();
  float leg_x() {
    float x = leg->transform().local_euler_angles().x;
    return x > 180 ? x - 360 : x;
  }
  void SetUp() override {
    anim->clips = {clip("walk", true, 40), clip("fall", false, -80, 0.4f)};
    anim->clip = "walk";
  }
};

TEST_F(AnimationPlayer, LoopsAndHoldsAndBlends) {
  w.frames(1, 0.25f);  // first frame starts the clip; the update moves it on
  EXPECT_NEAR(leg_x(), 20, 0.5f);
  w.frames(1, 0.25f);
  EXPECT_NEAR(leg_x(), 40, 0.5f);
  w.frames(2, 0.25f);  // round to the start again (the loop returns to its first key)
  EXPECT_NEAR(leg_x(), 0, 0.5f);
  // Into the fall over 0.2 s: halfway there after 0.1 s.
  w.frames(1, 0.25f);  // walk at 20
  ASSERT_TRUE(anim->cross_fade("fall", 0.2f));
  w.frames(1, 0.1f);  // walk at 28, fall at -40
  EXPECT_NEAR(anim->weight(), 0.5f, 1e-3f);
  EXPECT_NEAR(leg_x(), -6, 1);
  w.frames(10, 0.1f);
  EXPECT_EQ(anim->playing(), "fall");
  EXPECT_NEAR(leg_x(), -80, 0.5f) << "held at its last key";
  EXPECT_FALSE(anim->play("swim"));
}

TEST_F(AnimationPlayer, SpeedScalesTheClipsTime) {
  anim->speed = 0.5f;
  w.frames(2, 0.25f);  // 0.25 s of the clip
  EXPECT_NEAR(leg_x(), 20, 0.5f);
  anim->speed = 2;
  w.frames(1, 0.25f);  // 0.75 s
  EXPECT_NEAR(leg_x(), 20, 0.5f) << "on the way back";
}

}  // namespace
