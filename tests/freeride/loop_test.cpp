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

// Speed for the bend ahead, at most 60 km/h.
float safe_kmh(const std::vector<vk::Vec3>& pts, size_t at) { return std::min(60.0f, vkt::bend_kmh(pts, at)); }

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
    // A whole loop above 60 km/h fills a new driver's XP bar, and the level-up panel pauses the
    // world: a driver of a high level earns too slowly for that to happen on the way round.
    prefs::set_int("PLAYER_LEVEL", 100);
    f.load();
    const std::vector<vk::Vec3> pts = loop_points(f);
    ASSERT_GT(pts.size(), 100u) << "map " << map;
    // The whole loop in the optimised CI build; elsewhere its first 40 waypoints (640 m).
    const size_t count = vkt::heavy() ? pts.size() - 1 : 40;
    EXPECT_EQ(drive(f, pts, count), "") << "map " << map;
  }
}

}  // namespace
