// The player car on the sandbox's asphalt: acceleration, top speed, braking with and without ABS,
// and a lap of the loop under scripted steering.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Sandbox.h"

using vkt::Sandbox;

namespace {

// Seconds from a standing start at full gas to 100 km/h, and the highest speed within `total` s.
struct Launch {
  float to_100 = -1, top = 0;
};

Launch accelerate(Sandbox& s, float total) {
  s.teleport(vkt::kStraight, vkt::kStraightYaw);
  s.seconds(2.5f);  // the engine starts
  Launch r;
  s.gas(1);
  for (float t = 0; t < total; t += vkt::kStep) {
    s.frames(1);
    if (r.to_100 < 0 && s.kmh() >= 100) r.to_100 = t;
    r.top = std::max(r.top, s.kmh());
    if (std::getenv("PROBE") && int(t / vkt::kStep) % 25 == 0)
      std::printf("t %.1f v %.1f gear %d clutch %.2f rpm %.0f wheel %.1f T %.0f drag %.3f\n", t, s.kmh(),
                  s.car->currentGear, s.car->clutchInput, s.car->engineRPM, s.car->wheelRPMToSpeed,
                  s.car->motor_torques()[0], s.body().drag);
  }
  return r;
}

// Metres from 100 km/h to a stop with full brakes.
float stop_from_100(Sandbox& s) {
  s.teleport(vkt::kStraight, vkt::kStraightYaw);
  s.seconds(2.5f);
  s.gas(1);
  while (s.kmh() < 100) s.frames(1);
  s.gas(-1);
  const vk::Vec3 start = s.position();
  while (s.car->transform().inverse_transform_direction(s.body().velocity()).z > 0.05f) s.frames(1);
  return vk::distance(start, s.position());
}

}  // namespace

TEST(Driving, LevelZeroCarReaches100In13To16SecondsAndKeepsToMaxspeed) {
  Sandbox s;
  ASSERT_NE(s.car, nullptr);
  EXPECT_FLOAT_EQ(s.car->maxspeed, 110);  // level-0 upgrades in the free-ride world
  EXPECT_TRUE(s.car->automaticGear);
  const Launch r = accelerate(s, 40);
  std::printf("0-100 km/h %.2f s, top %.1f km/h\n", r.to_100, r.top);
  EXPECT_GE(r.to_100, 13);
  EXPECT_LE(r.to_100, 16);
  EXPECT_LE(r.top, s.car->maxspeed + 2);
  EXPECT_GE(r.top, s.car->maxspeed - 3);
}

TEST(Driving, PartThrottleAcceleratesProgressively) {
  // A trigger or a tilt held part way: speed after 5 s from standstill, by pedal.
  auto after_5s = [](float pedal) {
    Sandbox s;
    s.teleport(vkt::kStraight, vkt::kStraightYaw);
    s.seconds(2.5f);
    s.gas(pedal);
    s.seconds(5);
    return s.kmh();
  };
  const float third = after_5s(0.3f), most = after_5s(0.6f), full = after_5s(1);
  std::printf("after 5 s: 30 %% %.1f km/h, 60 %% %.1f km/h, full %.1f km/h\n", third, most, full);
  EXPECT_GT(third, 10) << "well above walking pace (5 km/h)";
  EXPECT_GT(most, third * 1.4f);
  EXPECT_GT(full, most);
}

TEST(Driving, BrakingFrom100StopsIn35To50MetresWithAbsAndLongerWithout) {
  float abs_on, abs_off;
  {
    Sandbox with_abs;
    abs_on = stop_from_100(with_abs);
  }
  {
    Sandbox without({.keys = {{"ABS", 0}, {"TCS", 1}, {"HELP", 1}}});
    EXPECT_FALSE(without.car->ABS);
    abs_off = stop_from_100(without);
  }
  std::printf("100-0 km/h: %.1f m with ABS, %.1f m without\n", abs_on, abs_off);
  EXPECT_GE(abs_on, 35);
  EXPECT_LE(abs_on, 50);
  EXPECT_GT(abs_off, abs_on + 5);
}

namespace {

// The loop's centre line, 1 m apart: south straight (+x), east half circle, north straight (-x),
// west half circle, as the sandbox generator lays it.
std::vector<vk::Vec3> loop_centre_line() {
  const float cx = 700, cz = 500, hs = 200, rad = 80;
  std::vector<vk::Vec3> pts;
  for (float x = -hs; x < hs; x += 1) pts.push_back({cx + x, 20, cz - rad});
  const int arc = int(vk::kPi * rad);
  for (int k = 0; k < arc; ++k) {
    const float a = -vk::kPi / 2 + vk::kPi * float(k) / float(arc);
    pts.push_back({cx + hs + rad * std::cos(a), 20, cz + rad * std::sin(a)});
  }
  for (float x = hs; x > -hs; x -= 1) pts.push_back({cx + x, 20, cz + rad});
  for (int k = 0; k < arc; ++k) {
    const float a = vk::kPi / 2 + vk::kPi * float(k) / float(arc);
    pts.push_back({cx - hs + rad * std::cos(a), 20, cz + rad * std::sin(a)});
  }
  return pts;
}

size_t nearest(const std::vector<vk::Vec3>& line, vk::Vec3 p, float& dist) {
  size_t best = 0;
  dist = 1e9f;
  for (size_t i = 0; i < line.size(); ++i) {
    const float d = std::hypot(line[i].x - p.x, line[i].z - p.z);
    if (d < dist) dist = d, best = i;
  }
  return best;
}

}  // namespace

TEST(Driving, ScriptedSteeringDrivesALapOfTheLoopWithoutLeavingTheRoad) {
  Sandbox s;
  const auto line = loop_centre_line();
  s.teleport({500, 20.1f, 420}, 90);
  s.seconds(2.5f);
  float worst = 0;
  size_t progress = 0, last = 0;
  float d = 0;
  nearest(line, s.position(), d);
  for (int step = 0; step < 6000 && progress < line.size(); ++step) {
    const size_t i = nearest(line, s.position(), d);
    worst = std::max(worst, d);
    const size_t ahead = (i + 14) % line.size();
    const vk::Vec3 to = line[ahead] - s.position();
    const float angle = vk::signed_angle(s.car->transform().forward(), {to.x, 0, to.z}, vk::Vec3::up());
    s.steer(std::clamp(angle / 20, -1.0f, 1.0f));
    s.gas(s.kmh() < 55 ? 1 : 0);
    s.frames(1);
    progress += (i + line.size() - last) % line.size() < 50 ? (i + line.size() - last) % line.size() : 0;
    last = i;
  }
  std::printf("lap: %zu of %zu m, widest %.2f m off the centre line\n", progress, line.size(), worst);
  EXPECT_GE(progress, line.size() - 5);
  EXPECT_LT(worst, 5.0f);  // the road is 12 m wide; the car 1.6 m
}
