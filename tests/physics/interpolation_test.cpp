// Bodies drawn between physics steps: an interpolating body's drawn pose moves on every frame by
// the frame's time, while its transform moves by whole steps; its children are drawn with it.
#include <gtest/gtest.h>

#include "Scene.h"
#include "platform/core/DrawPoses.h"

using vk::Vec3;

namespace {

struct Interpolation : ::testing::Test {
  vkt::TestWorld w{{.real_assets = false}};
  vk::Engine& e = w.engine();
  vk::Rigidbody* body = nullptr;
  vk::GameObject* lamp = nullptr;

  // A body gliding along +x at 10 m/s with no gravity or drag, and a lamp 1 m above it.
  void glide(vk::RigidbodyInterpolation mode) {
    vk::GameObject* o = e.create_object("Sled");
    o->add_component<vk::BoxCollider>();
    body = o->add_component<vk::Rigidbody>();
    body->use_gravity = false;
    body->interpolation = mode;
    body->set_velocity({10, 0, 0});
    lamp = e.create_object("Lamp", o);
    lamp->transform().set_local_position({0, 1, 0});
    w.frames(3, 1.0f / 60);
  }
};

TEST_F(Interpolation, InterpolatedBodyIsDrawnMovingSmoothlyAStepBehind) {
  glide(vk::RigidbodyInterpolation::Interpolate);
  float drawn = body->drawn_position().x;
  for (int i = 0; i < 12; ++i) {
    float step_x = body->transform().position().x;
    w.frames(1, 1.0f / 60);
    float moved = body->transform().position().x - step_x;
    // 1/60 s against 0.02 s steps: the transform jumps by 0, 1 or 2 steps (0, 0.2 or 0.4 m)...
    EXPECT_TRUE(std::fabs(moved) < 1e-4f || std::fabs(moved - 0.2f) < 1e-4f || std::fabs(moved - 0.4f) < 1e-4f) << moved;
    // ...while the drawn pose moves by the frame's 1/6 m each time, within the last step.
    float now = body->drawn_position().x;
    EXPECT_NEAR(now - drawn, 10.0f / 60, 1e-3) << i;
    EXPECT_LE(now, body->transform().position().x + 1e-4f);
    EXPECT_GE(now, body->transform().position().x - 0.2f - 1e-4f);
    drawn = now;
    // The painter draws the lamp where the body is drawn.
    Vec3 lamp_drawn = vk::DrawPoses::get().world(lamp->transform()).translation();
    EXPECT_NEAR(lamp_drawn.x, now, 1e-3);
    EXPECT_NEAR(lamp_drawn.y, 1, 1e-4);
  }
  // A pose set by game code is drawn as it stands until the next step.
  body->transform().set_position({50, 0, 0});
  EXPECT_EQ(body->drawn_position(), (Vec3{50, 0, 0}));
}

TEST_F(Interpolation, ExtrapolatedBodyIsDrawnAheadAndPlainBodiesAtTheirTransform) {
  glide(vk::RigidbodyInterpolation::Extrapolate);
  for (int i = 0; i < 5; ++i) {
    w.frames(1, 1.0f / 60);
    float ahead = body->drawn_position().x - body->transform().position().x;
    EXPECT_NEAR(ahead, 10 * float(e.clock().accumulator), 1e-3);
  }
  EXPECT_NEAR(body->drawn_position().x, 10 * float(e.clock().time), 1e-3) << "where it is by the clock";
  body->interpolation = vk::RigidbodyInterpolation::None;
  w.frames(1, 1.0f / 60);
  EXPECT_EQ(body->drawn_position(), body->transform().position());
  EXPECT_EQ(vk::DrawPoses::get().world(lamp->transform()).translation(), lamp->transform().position());
}

}  // namespace
