// A drift on the sandbox's ice rink, with the sandbox run as the snow map during a free drift run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Sandbox.h"
#include "events/DRIFT_SCORES.h"
#include "scene/MINIGAME_ZONE.h"

using vkt::Sandbox;

namespace {

constexpr int kSnowMap = 2;

struct Drift {
  float held = 0;                       // s of the hold phase with DRIFTING 1 from its start, unbroken
  float min_slip = 1e9f, max_slip = 0;  // body slip angle over the hold, degrees
  float min_kmh = 1e9f;
  float turned = 0;    // change of the direction of travel over the hold, degrees
  bool on_ice = true;  // the ice switch and its drive stayed on
};

// Slip angle of the body: travel direction against the nose, degrees (positive: the nose points
// left of the travel).
float slip_angle(Sandbox& s) {
  const vk::Vec3 v = s.body().velocity(), f = s.car->transform().forward();
  return vk::signed_angle({f.x, 0, f.z}, {v.x, 0, v.z}, vk::Vec3::up());
}

float travel_yaw(Sandbox& s) {
  const vk::Vec3 v = s.body().velocity();
  return std::atan2(v.x, v.z) * vk::kRad2Deg;
}

// From the grass south of the rink onto the ice at about 40 km/h, a handbrake flick to the left,
// then `hold` seconds at full gas with the steering `policy` gives for the slip angle.
template <class Policy>
Drift drift_on_ice(Policy policy, float hold = 6) {
  vkt::SandboxOptions o;
  o.map = kSnowMap;
  Sandbox s(o);
  s.teleport({760, 20.1f, 600}, 0);
  s.seconds(2.5f);
  while (s.position().z < 680) s.gas(s.kmh() < 40 ? 1 : 0.3f), s.frames(1);
  // On the ice: a run started on the grass would end after 8 s off the ice.
  MINIGAME_ZONE::IN_DRIFT_GAME = true;
  s.steer(-1);
  s.gas(1);
  s.input().set_axis("Jump", 1);
  s.seconds(0.6f);
  s.input().set_axis("Jump", 0);
  Drift d;
  const float start_yaw = travel_yaw(s);
  bool broken = false;
  for (float t = 0; t < hold; t += vkt::kStep) {
    const float slip = slip_angle(s);
    s.steer(policy(slip, s.car->steerAngle));
    s.frames(1);
    broken |= DRIFT_SCORES::DRIFTING != 1;
    if (!broken) d.held = t + vkt::kStep;
    d.on_ice &= RovakCarControllerV2::ON_ICE && s.car->_wheelTypeChoise == car::WheelType::DRIFT;
    if (t >= 1) {  // once the slide has built up
      d.min_slip = std::min(d.min_slip, std::fabs(slip));
      d.max_slip = std::max(d.max_slip, std::fabs(slip));
      d.min_kmh = std::min(d.min_kmh, s.kmh());
    }
  }
  d.turned = std::fabs(vk::delta_angle(start_yaw, travel_yaw(s)));
  return d;
}

}  // namespace

TEST(Ice, CounterSteerAndThrottleHoldADriftWithoutSpinning) {
  // Front wheels pointed along the travel, a little less while the slide is under 35 degrees and a
  // little more above: the counter-steer a driver gives.
  const Drift d = drift_on_ice(
      [](float slip, float lock) { return std::clamp(slip / lock + 0.03f * (slip - 35), -1.0f, 1.0f); });
  std::printf("held %.1f s, slip %.0f..%.0f deg, >= %.0f km/h, turned %.0f deg\n", d.held, d.min_slip,
              d.max_slip, d.min_kmh, d.turned);
  EXPECT_TRUE(d.on_ice);
  EXPECT_GE(d.held, 6);
  EXPECT_GE(d.min_slip, 5);   // sideways all along, not a straight wheelspin
  EXPECT_LE(d.max_slip, 60);  // and never spinning out
  EXPECT_GT(d.min_kmh, 20);
  EXPECT_GE(d.turned, 15);  // round a bend
}

TEST(Ice, WithoutCounterSteerTheSlideIsLost) {
  const Drift d = drift_on_ice([](float, float) { return -1.0f; }, 8);  // steering held into the turn
  std::printf("slip up to %.0f deg, down to %.0f km/h\n", d.max_slip, d.min_kmh);
  EXPECT_GT(d.max_slip, 60);
}
