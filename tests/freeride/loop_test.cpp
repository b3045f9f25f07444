// The traffic loops are drivable: a path agent drives the player car along each map's WAYpoints
// at up to 60 km/h, aiming at the next waypoint as the traffic does, and must stay on the road,
// keep moving and stay above ground all the way round.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "FreeRide.h"

namespace {

using vkt::FreeRide;

std::vector<vk::Vec3> loop_points(FreeRide& f) {
  std::vector<vk::Vec3> out;
  vk::GameObject* loop = f.engine().find("WAYpoints");
  if (!loop) return out;
  for (vk::GameObject* wp : loop->children()) out.push_back(wp->transform().position());
  return out;
}

// Speed for the bend ahead: the heading change over the next waypoints, as a radius, taken at
// about 3 m/s² sideways.
float safe_kmh(const std::vector<vk::Vec3>& pts, size_t at) {
  auto dir = [&](size_t i) {
    vk::Vec3 a = pts[i % pts.size()], b = pts[(i + 1) % pts.size()];
    return std::atan2(b.x - a.x, b.z - a.z);
  };
  float turn = 0;
  for (size_t i = at; i < at + 4; ++i) {
    float d = dir(i + 1) - dir(i);
    while (d > M_PI) d -= 2 * M_PI;
    while (d < -M_PI) d += 2 * M_PI;
    turn += std::fabs(d);
  }
  const float length = vk::distance(pts[at % pts.size()], pts[(at + 4) % pts.size()]);
  const float radius = turn > 1e-3f ? length / turn : 1e6f;
  return std::min(60.0f, std::sqrt(3.0f * radius) * 3.6f);
}

// Drives from waypoint 1 until `count` waypoints have been passed; returns a fault, or "".
std::string drive(FreeRide& f, const std::vector<vk::Vec3>& pts, size_t count) {
  f.teleport(pts[1], std::atan2(pts[2].x - pts[1].x, pts[2].z - pts[1].z) * 180 / float(M_PI));
  f.frames(50);
  auto* touches = f.car().game_object().add_component<vkt::Touches>();
  size_t next = 2, passed = 0;
  int since_progress = 0;
  for (int frame = 0; passed < count; ++frame) {
    const vk::Vec3 pos = f.position();
    vk::Vec3 target = pts[next % pts.size()];
    target.y = pos.y;
    if (vk::distance(pos, target) < 8) {
      next = next + 1 == pts.size() ? 1 : next + 1;  // index 0 is the container
      ++passed;
      since_progress = 0;
      continue;
    }
    const vk::Vec3 local = f.car().transform().rotation().inverse() * (target - pos);
    f.steer(std::clamp(2.0f * std::atan2(local.x, local.z), -1.0f, 1.0f));
    const float limit = safe_kmh(pts, next);
    const float kmh = f.car().speed;
    f.gas(kmh < limit ? 1.0f : kmh > limit + 4 ? -0.6f : 0.0f);
    f.frames(1);
    if (++since_progress > 50 * 15)
      return "stuck near " + std::to_string(int(pos.x)) + ", " + std::to_string(int(pos.z)) + " at " +
             std::to_string(kmh) + " km/h (limit " + std::to_string(limit) + "), heading for waypoint " + std::to_string(next) + " against " + (touches->others.empty() ? std::string("nothing") : *touches->others.begin());
    if (pos.y < 0) return "fell through near " + std::to_string(int(pos.x)) + ", " + std::to_string(int(pos.z));
    if (frame % 10 == 0 && !vkt::is_road(vkt::ground_below(pos, 0.2f)))
      return "left the road near " + std::to_string(int(pos.x)) + ", " + std::to_string(int(pos.z)) + " after " +
             std::to_string(passed) + " waypoints";
  }
  return "";
}

TEST(TrafficLoops, APathAgentDrivesEachMapsLoop) {
  for (int map = 0; map < 3; ++map) {
    FreeRide f(map);
    f.load();
    const std::vector<vk::Vec3> pts = loop_points(f);
    ASSERT_GT(pts.size(), 100u) << "map " << map;
    // The whole loop in the optimised CI build; elsewhere its first 40 waypoints (640 m).
    const size_t count = vkt::heavy() ? pts.size() - 1 : 40;
    EXPECT_EQ(drive(f, pts, count), "") << "map " << map;
  }
}

}  // namespace
