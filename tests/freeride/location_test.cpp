// The location manager's set-up of each map and the tunnel between maps 0 and 1.
#include <gtest/gtest.h>

#include <set>

#include "FreeRide.h"
#include "missions/MISSION_MANAGER.h"
#include "missions/MISSION_MANAGER2.h"
#include "missions/MISSION_MANAGER3.h"
#include "state/game.h"
#include "platform/services/GameServices.h"
#include "platform/services/ProfileStore.h"
#include "scene/GAME_MANAGER.h"
#include "scene/LOCATION_MANAGER.h"

namespace {

using vkt::FreeRide;

bool exists(FreeRide& f, const std::string& path) {
  vk::GameObject* o = f.w.object(path);
  return o && o->active_in_hierarchy();
}

TEST(LocationManager, EachMapKeepsItsOwnPartsRoadsAndRoutes) {
  struct Case {
    int map;
    std::vector<std::string> kept, gone;
  };
  const Case cases[] = {
      {0, {"OLD_MAP", "OLD_MAP2", "ROADS/SUMMER_ROAD", "WAYPOINT_SUMMER/WAYpoints", "WAYPOINT_SUMMER/WAYpoints_INVER"},
       {"ROADS/SNOW_ROAD", "WAYPOINT_SNOW", "WAYPOINT_SNOW2", "NEW_MAP", "NEW_MAP2"}},
      {1, {"NEW_MAP/TERRAIN", "NEW_MAP/ROADS/SURFACE", "NEW_MAP/ROUTES/WAYpoints", "NEW_MAP/ROUTES/WAYpoints_INVER"},
       {"OLD_MAP", "OLD_MAP2", "ROADS/SUMMER_ROAD", "ROADS/SNOW_ROAD", "WAYPOINT_SUMMER", "WAYPOINT_SNOW", "WAYPOINT_SNOW2", "NEW_MAP2"}},
      {2, {"NEW_MAP2/TERRAIN", "ROADS/SNOW_ROAD/SURFACE", "WAYPOINT_SNOW/WAYpoints", "WAYPOINT_SNOW2/WAYpoints_INVER"},
       {"OLD_MAP", "OLD_MAP2", "ROADS/SUMMER_ROAD", "WAYPOINT_SUMMER", "NEW_MAP"}},
  };
  for (const Case& c : cases) {
    FreeRide f(c.map);
    f.load();
    EXPECT_EQ(LOCATION_MANAGER::CURRENT_MAP, c.map);
    for (const auto& p : c.kept) EXPECT_TRUE(exists(f, p)) << "map " << c.map << ": " << p;
    for (const auto& p : c.gone) EXPECT_EQ(f.w.object(p), nullptr) << "map " << c.map << ": " << p;
    // One loop each way; the traffic finds them by name.
    EXPECT_NE(f.engine().find("WAYpoints"), nullptr);
    EXPECT_NE(f.engine().find("WAYpoints_INVER"), nullptr);
  }
}

TEST(LocationManager, StoryManagersFollowTheMapAndTheStory) {
  struct Case {
    int map;
    bool story;
    int third_map_done;
    std::set<int> shown;  // 1..6
  };
  const Case cases[] = {{0, false, 0, {}}, {1, false, 0, {}}, {2, false, 0, {}}, {0, true, 0, {1, 2}},
                        {1, true, 0, {3, 4}}, {2, true, 0, {5, 6}}, {2, true, 1, {}}};
  for (const Case& c : cases) {
    FreeRide f(c.map, c.story);
    prefs::set_int("__ZADANIE_11", c.third_map_done);
    f.load();
    for (int i = 1; i <= 6; ++i) {
      const std::string name = "MISSION_NMANAGER" + (i == 1 ? std::string() : std::to_string(i));
      EXPECT_EQ(exists(f, name), c.shown.count(i) == 1) << "map " << c.map << " story " << c.story << " " << name;
      if (!c.shown.count(i)) {
        EXPECT_EQ(f.w.object(name), nullptr) << name << " removed";
      }
    }
    // Only the map's own manager component is live.
    const std::vector<story::Machine*> live = {f.engine().find_component<MISSION_MANAGER>(),
                                               f.engine().find_component<MISSION_MANAGER2>(),
                                               f.engine().find_component<MISSION_MANAGER3>()};
    for (int m = 0; m < 3; ++m)
      EXPECT_EQ(live[m] != nullptr, !c.shown.empty() && m == c.map) << "map " << c.map << " manager of map " << m;
    EXPECT_EQ(f.engine().find_components<story::Machine>().size(), c.shown.empty() ? 0u : 1u);
  }
}

TEST(LocationManager, StartingTheFirstMapSavesIt) {
  FreeRide f(0);
  f.load();
  EXPECT_EQ(prefs::get_int("MAP"), 0);
  EXPECT_EQ(f.w.profile().get_int("MAP"), 0);
}

// Drives the car at the tunnel from its run-up marker until the scene has been loaded again.
bool drive_into_tunnel(FreeRide& f, int seconds = 12) {
  vk::GameObject* runup = f.site("TUNNEL_RUNUP");
  if (!runup) return false;
  f.engine().create_object("PROBE");  // gone once the scene has been loaded again
  f.teleport(runup->transform().position(), runup->transform().euler_angles().y);
  f.gas(1);
  for (int i = 0; i < seconds * 50; ++i) {
    f.frames(1);
    if (!f.w.object("PROBE")) {
      f.gas(0);
      return true;
    }
  }
  f.gas(0);
  return false;
}

bool traveler(FreeRide& f) {
  for (const auto& a : f.w.games().achievements())
    if (a.id == Korsa::game::achievement_traveler.value()) return a.unlocked;
  return false;
}

TEST(Tunnel, DrivingThroughTakesTheCarToTheOtherMapAndBack) {
  FreeRide f(0);
  f.w.games().sign_in();
  f.load();
  GAME_MANAGER::CAR_LEVEL_ = 0.5f;  // a dented car arrives repaired
  ASSERT_TRUE(drive_into_tunnel(f)) << "no reload";
  EXPECT_EQ(LOCATION_MANAGER::CURRENT_MAP, 1);
  EXPECT_EQ(f.w.profile().get_int("MAP"), 1);
  EXPECT_EQ(prefs::get_int("AFTER_LOADING"), 0);
  EXPECT_LT(vk::distance(f.position(), {2194, 20.76f, 190.74f}), 0.05f);
  EXPECT_NEAR(f.yaw(), 90, 0.5f);
  EXPECT_EQ(GAME_MANAGER::CAR_LEVEL_, 1);
  EXPECT_TRUE(traveler(f));
  f.frames(100);
  EXPECT_EQ(LOCATION_MANAGER::CURRENT_MAP, 1) << "the arriving car is not in the trigger back";
  EXPECT_LT(vk::distance(f.position(), {2194, 20.76f, 190.74f}), 1.0f) << "settled where it arrived";

  ASSERT_TRUE(drive_into_tunnel(f)) << "no reload on the way back";
  EXPECT_EQ(LOCATION_MANAGER::CURRENT_MAP, 0);
  EXPECT_EQ(f.w.profile().get_int("MAP"), 0);
  EXPECT_LT(vk::distance(f.position(), {2095, 20.76f, 180.77f}), 0.05f);
  EXPECT_NEAR(f.yaw(), 270, 0.5f);
  f.frames(100);
  EXPECT_EQ(LOCATION_MANAGER::CURRENT_MAP, 0);
}

TEST(Tunnel, AStaleTriggerDoesNothing) {
  FreeRide f(0);
  f.load();
  prefs::set_int("MAP", 1);  // as if the map had changed since the scene started
  EXPECT_FALSE(drive_into_tunnel(f, 8));
  EXPECT_EQ(prefs::get_int("AFTER_LOADING"), 0);
  EXPECT_EQ(prefs::get_int("MAP"), 1);
}

}  // namespace
