// Traffic in the real world scene: spawn points made by the world generator, the real traffic car
// templates on the real roads, the real player car.
#include <gtest/gtest.h>

#include <algorithm>

#include "Life.h"
#include "platform/core/PrefabPool.h"
#include "platform/physics/BoxCollider.h"
#include "state/GAME_MANAGER_state.h"
#include "state/MINIGAME_ZONE_state.h"
#include "world/AI_Traffic_Car_PRO.h"
#include "world/TRAFFIC_DESTROYS.h"
#include "world/TRAFFIC_POINT.h"

namespace {

using vkt::FreeRide;

class Traffic : public ::testing::Test {
 protected:
  explicit Traffic(int traffic = 1) { prefs::set_int("TRAFFIC", traffic); }
  void SetUp() override { f.load(); }

  TRAFFIC_POINT& point(const std::string& name) {
    vk::GameObject* o = f.engine().find("OLD_MAP2/TRAFFIC/TRAFFIC_POINTS/" + name);
    EXPECT_NE(o, nullptr) << name;
    return *o->get_component<TRAFFIC_POINT>();
  }
  // The centre of a spawn point's trigger, in the world.
  vk::Vec3 trigger(TRAFFIC_POINT& p) { return p.transform().transform_point(p.get_component<vk::BoxCollider>()->center); }
  // Drives through the trigger along its spawn point's lane, from 20 m before to 20 m after it.
  void pass(TRAFFIC_POINT& p, float kmh, vk::Vec3 dir = {}) {
    if (dir.sqr_length() == 0) dir = p.transform().forward();
    vk::Vec3 at = trigger(p) - dir * 20;
    at.y = trigger(p).y - 1.5f;
    vkt::drive_straight(f, at, dir, kmh, int(40 / (kmh / 3.6f) / vkt::kStep) + 1);
  }
  size_t cars() { return AI_Traffic_Car_PRO::live().size(); }

  FreeRide f{0};
};

class TrafficOff : public Traffic {
 protected:
  TrafficOff() : Traffic(0) {}
};

TEST_F(TrafficOff, BothLayersAreGoneAndNothingSpawns) {
  EXPECT_EQ(f.engine().find("OLD_MAP2/TRAFFIC/TRAFFIC_POINTS"), nullptr);
  EXPECT_EQ(f.engine().find("OLD_MAP2/TRAFFIC/SLIDING_TRAFFIC"), nullptr);
  EXPECT_TRUE(f.engine().find_components<TRAFFIC_POINT>().empty());
  vk::GameObject* route = f.engine().find("WAYpoints");
  ASSERT_NE(route, nullptr);
  vk::Vec3 a = route->children()[10]->transform().position(), b = route->children()[40]->transform().position();
  vkt::drive_straight(f, a, b - a, 60, 150);
  EXPECT_EQ(cars(), 0u);
}

TEST_F(Traffic, OnePassMakesOneCarThatDrivesOnToTheNextWaypoint) {
  EXPECT_GT(f.engine().find_components<TRAFFIC_POINT>().size(), 40u);
  TRAFFIC_POINT& p = point("AHEAD_3");
  pass(p, 60);
  ASSERT_EQ(cars(), 1u);
  AI_Traffic_Car_PRO& car = *AI_Traffic_Car_PRO::live()[0];
  EXPECT_GE(car.currentWaypoint, p.CURRENT_WAYPOINT + 1);  // it may have reached that one already
  EXPECT_LE(car.currentWaypoint, p.CURRENT_WAYPOINT + 2);
  EXPECT_GT(GAME_MANAGER_state::TRAFFIC_TIMER, 0);
  EXPECT_FALSE(p.create) << "left behind: armed again";
}

TEST_F(Traffic, SpawnRulesAtTheSpawnPoint) {
  TRAFFIC_POINT& p = point("AHEAD_5");
  pass(p, 39);
  EXPECT_EQ(cars(), 0u) << "too slow";

  MINIGAME_ZONE_state::IN_DRIFT_GAME = true;
  pass(p, 60);
  EXPECT_EQ(cars(), 0u) << "free drift run";
  MINIGAME_ZONE_state::IN_DRIFT_GAME = false;
  MINIGAME_ZONE_state::IN_RALLY_GAME = true;
  pass(p, 60);
  EXPECT_EQ(cars(), 0u) << "free rally run";
  MINIGAME_ZONE_state::IN_RALLY_GAME = false;

  // Into the trigger and standing there past the cool-down: one car.
  const vk::Vec3 dir = p.transform().forward();
  vk::Vec3 at = trigger(p) - dir * 12;
  at.y -= 1.5f;
  vkt::drive_straight(f, at, dir, 60, 40);
  f.body().set_velocity({});
  f.frames(200);
  EXPECT_EQ(cars(), 1u);
  EXPECT_TRUE(p.create);
  // Out and in again, cool-down over: another.
  pass(p, 60);
  EXPECT_EQ(cars(), 2u);
}

TEST_F(Traffic, TwoSpawnPointsWithinTwoSecondsMakeOneCar) {
  // The ahead and oncoming triggers of a stretch lie 96 m apart: at 200 km/h that is 1.7 s.
  TRAFFIC_POINT& a = point("AHEAD_2");
  TRAFFIC_POINT& b = point("ONCOMING_2");
  const vk::Vec3 from = trigger(a), to = trigger(b);
  vk::Vec3 start = from - (to - from) * (10 / vk::distance(from, to));
  start.y -= 1.5f;
  vkt::drive_straight(f, start, to - from, 200, 100);
  EXPECT_EQ(cars(), 1u);
  EXPECT_FALSE(b.create);
  // At 100 km/h (3.5 s) both make theirs.
  vkt::stand(f, 150);
  vkt::drive_straight(f, start, to - from, 100, 200);
  EXPECT_EQ(cars(), 3u);
}

// Distance on the ground plane from p to a route (the container first, then the waypoints).
float off_lane(const std::vector<vk::Vec3>& route, vk::Vec3 p) {
  float best = 1e9f;
  for (size_t j = 1; j < route.size(); ++j) {
    vk::Vec3 a = route[j], b = route[j + 1 == route.size() ? 1 : j + 1];
    vk::Vec3 d = b - a, e = p - a;
    d.y = e.y = 0;
    const float t = std::clamp(vk::dot(e, d) / d.sqr_length(), 0.0f, 1.0f);
    best = std::min(best, (e - d * t).length());
  }
  return best;
}

// A car put near the end of its route drives on from waypoint 1, and stays in its lane.
TEST_F(Traffic, TheLoopGoesOnWithWaypointOneAndTheCarKeepsItsLane) {
  vk::GameObject* route = f.engine().find("WAYpoints");
  const auto& wps = route->children();
  const size_t n = wps.size();
  vk::Vec3 a = wps[n - 3]->transform().position(), b = wps[n - 2]->transform().position();
  f.teleport(a + vk::Vec3{300, 0, 0}, 0);  // out of the way
  vk::GameObject* obj = vk::PrefabPool::get().take("TRAFFIC_SALOON", a + vk::Vec3{0, 1, 0},
                                                    vk::Quat::euler(0, std::atan2(b.x - a.x, b.z - a.z) * 180 / float(M_PI), 0));
  auto* car = obj->get_component<AI_Traffic_Car_PRO>();
  car->currentWaypoint = int(n) - 1;  // WP n-2
  bool wrapped = false;
  float worst = 0;
  for (int i = 0; i < 50 * 20 && !wrapped; ++i) {
    f.frames(1);
    wrapped = car->currentWaypoint == 2;  // waypoint 1 reached: on to 2
    ASSERT_NE(car->currentWaypoint, 0) << "the container is no waypoint";
    if (i > 150) worst = std::max(worst, off_lane(car->waypoints_transf, car->transform().position()));
  }
  EXPECT_TRUE(wrapped);
  EXPECT_LT(worst, 1.5f) << "off its lane centre (lanes are 4 m wide)";
  EXPECT_TRUE(car->Can_DRIVE);
  EXPECT_NEAR(car->Speed, car->MaxSpeed, 1);

  // Its drawn wheels roll with the road: speed over radius (0.3 m) of turn.
  vk::GameObject* wheel = obj->find_child("WHEELS/RL/SALOON_WHEEL_RL");
  ASSERT_NE(wheel, nullptr);
  const vk::Quat before = wheel->transform().local_rotation();
  const float speed = car->RIGID->velocity().length();
  f.frames(5);
  const vk::Quat turned = before.inverse() * wheel->transform().local_rotation();
  EXPECT_NEAR(2 * std::acos(std::min(1.0f, std::abs(turned.w))), 0.1f * speed / 0.3f, 0.25f);
}

// The player car hits a driving traffic car from the side.
TEST_F(Traffic, ALightKnockLeavesItDrivingAHardHitStopsItForGood) {
  vk::GameObject* route = f.engine().find("WAYpoints");
  struct Case {
    float kmh;
    bool stops;
  };
  for (Case c : {Case{10, false}, Case{60, true}}) {
    const auto& wps = route->children();
    vk::Vec3 a = wps[100]->transform().position(), b = wps[101]->transform().position();
    const vk::Vec3 fwd = (b - a) * (1 / vk::distance(a, b));
    vk::GameObject* obj = vk::PrefabPool::get().take("TRAFFIC_SALOON", a + vk::Vec3{0, 1, 0},
                                                      vk::Quat::euler(0, std::atan2(fwd.x, fwd.z) * 180 / float(M_PI), 0));
    auto* car = obj->get_component<AI_Traffic_Car_PRO>();
    car->currentWaypoint = 102;
    f.teleport(a + vk::Vec3{300, 0, 0}, 0);
    f.frames(150);  // up to speed, 24 m on
    ASSERT_TRUE(car->Can_DRIVE);
    // From its right side, square on, aimed where it will be.
    const vk::Vec3 side{fwd.z, 0, -fwd.x};
    const vk::Vec3 target = car->transform().position() + car->transform().forward() * 8 * 0.6f;
    vkt::drive_straight(f, target + side * (c.kmh / 3.6f * 0.6f + 2.5f), side * -1, c.kmh, 45);
    f.frames(250);
    EXPECT_EQ(!car->Can_DRIVE, c.stops) << c.kmh << " km/h";
    if (c.stops) {
      EXPECT_LT(car->RIGID->velocity().length(), 0.5f);
      EXPECT_TRUE(car->BreakeLight->active_self());
      EXPECT_FALSE(car->ENGINE_AUDIO->enabled());
    } else {
      EXPECT_GT(car->Speed, 5);
    }
    vk::PrefabPool::get().give_back(obj);
  }
}

TEST_F(Traffic, AStoppedCarGoesOnlyBeyond250mAtThe300FrameCheck) {
  TRAFFIC_POINT& p = point("AHEAD_4");
  pass(p, 60);
  ASSERT_EQ(cars(), 1u);
  AI_Traffic_Car_PRO* car = AI_Traffic_Car_PRO::live()[0];
  vk::GameObject* obj = &car->game_object();
  car->STOP();
  f.frames(100);
  const vk::Vec3 at = obj->transform().position();
  // Parks the player on the road point nearest `metres` from the stopped car.
  auto park = [&](float metres) {
    vk::GameObject* best = nullptr;
    for (vk::GameObject* wp : f.engine().find("WAYpoints")->children())
      if (!best || std::fabs(vk::distance(wp->transform().position(), at) - metres) <
                       std::fabs(vk::distance(best->transform().position(), at) - metres))
        best = wp;
    f.teleport(best->transform().position() + vk::Vec3{0, 0.5f, 0}, 0);
    f.frames(60);  // the chase camera settles
  };
  park(215);
  vkt::to_frame_multiple(f, TRAFFIC_DESTROYS::kEvery);
  EXPECT_TRUE(obj->active_in_hierarchy());
  EXPECT_GT(obj->get_component<TRAFFIC_DESTROYS>()->distance, 150);
  park(290);
  EXPECT_TRUE(obj->active_in_hierarchy()) << "only at the check";
  vkt::to_frame_multiple(f, TRAFFIC_DESTROYS::kEvery);
  EXPECT_FALSE(obj->active_in_hierarchy());
  size_t kept = 0;
  for (const char* m : {"SALOON", "VAN", "BUS", "LORRY"}) kept += vk::PrefabPool::get().kept(std::string("TRAFFIC_") + m);
  EXPECT_EQ(kept, 1u) << "back in the pool";
  // The next pass takes it from there.
  pass(point("AHEAD_7"), 60);
  EXPECT_EQ(cars(), 1u);
}

}  // namespace
