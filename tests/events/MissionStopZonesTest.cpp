// The story missions' stop zones in the free-ride world, with the stand-in car driven through
// their real trigger volumes.
#include <gtest/gtest.h>

#include "EventScene.h"
#include "missions/MISSION_MANAGER.h"
#include "missions/MISSION_MANAGER2.h"
#include "missions/MISSION_MANAGER3.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "scene/LOCATION_MANAGER.h"
#include "vehicle/ACCESORIES.h"
#include "vehicle/RovakCarControllerV2.h"
#include "velkor/ids.h"

namespace {

using nlohmann::json;
using vkt::zone;

constexpr vk::Vec3 kAway{0, 0, -40};

class MissionStops : public vkt::EventScene {
 protected:
  void world(json objects) {
    load(scenes::kWorld, std::move(objects));
    drive_to(kAway, 1);
  }
  // The car arrives at a zone at a speed and stays there for a few frames.
  void stop_at(vk::Vec3 at, float kmh, int frames = 3) {
    RovakCarControllerV2::my_speed = kmh;
    drive_to(at, frames);
  }
};

TEST_F(MissionStops, FirstMapStopCompletesTheStageAndClearsItsProps) {
  world(json::array({zone("STOP", "finish_check1", {0, 0, 20}),
                     {{"name", "COG_A"}, {"tag", "COG"}},
                     {{"name", "COG_B"}, {"tag", "COG"}, {"position", {50, 0, 0}}},
                     {{"name", "PROP"}}}));
  stop_at({0, 0, 20}, 12);
  EXPECT_EQ(MISSION_MANAGER::ZADANIE_COMPLETE, 0) << "driving through is not a stop";
  EXPECT_NE(w->object("COG_A"), nullptr);

  // The car is already inside the zone, so the stop has to be noticed while it stays there and not
  // only on entry.
  stop_at({0, 0, 20}, 0.5f);
  EXPECT_EQ(MISSION_MANAGER::ZADANIE_COMPLETE, 1);
  EXPECT_EQ(w->object("COG_A"), nullptr);
  EXPECT_EQ(w->object("COG_B"), nullptr);
  EXPECT_NE(w->object("PROP"), nullptr);
  EXPECT_NE(w->object("STOP"), nullptr) << "the stop zone itself stays";
}

TEST_F(MissionStops, FirstMapStopLeavesPropsWhileTheStageIsAlreadyDone) {
  world(json::array({zone("STOP", "finish_check1", {0, 0, 20}), {{"name", "COG_A"}, {"tag", "COG"}}}));
  MISSION_MANAGER::ZADANIE_COMPLETE = 1;
  // The car is fully halted, so only the flag raised beforehand can be what keeps the cog.
  stop_at({0, 0, 20}, 0);
  EXPECT_NE(w->object("COG_A"), nullptr);
}

TEST_F(MissionStops, PickUpFillsAQuarterOfTheBarOnce) {
  json zones = json::array({{{"name", "PRIZE"}, {"active", false}}});
  // The zones are 20 m apart and 4 m wide, so the car touches one at a time.
  for (int i = 0; i < 4; ++i)
    zones.push_back(zone("PICK" + std::to_string(i), "finish_check3", {20.0f * i, 0, 20},
                         {{"SND", "CLICK"}, {"OBJ", "PRIZE"}}));
  world(zones);

  stop_at({0, 0, 20}, 3);
  EXPECT_EQ(ACCESORIES2::boxes3, 0) << "only a halted car picks up";

  RovakCarControllerV2::my_speed = 0;
  // The trigger can report the car in each of those steps, so exactly 0.25 shows that the pick-up
  // counts once.
  w->frames(1, 0.1f);  // several physics steps in one frame, before the zone is gone
  EXPECT_FLOAT_EQ(ACCESORIES2::boxes3, 0.25f);
  EXPECT_EQ(ACCESORIES3::boxes3, 0) << "the winter map's bar is another counter";
  EXPECT_EQ(w->object("PICK0"), nullptr);
  EXPECT_TRUE(w->object("PRIZE")->active_self());
  // The sound is looked up on an object of its own, since the zone that played it has been
  // removed.
  vk::GameObject* shot = w->engine().find("One shot audio");
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->get_component<vk::AudioSource>()->clip.name, "CLICK");

  stop_at({0, 0, 20}, 0);
  EXPECT_FLOAT_EQ(ACCESORIES2::boxes3, 0.25f) << "a used pick-up is gone";
  for (int i = 1; i < 4; ++i) stop_at({20.0f * i, 0, 20}, 0);
  // Four quarters make 1; the slightly lower limit allows for float rounding.
  EXPECT_GT(ACCESORIES2::boxes3, 0.99f) << "four pick-ups fill the bar";
}

TEST_F(MissionStops, MapStopsRaiseTheStageFlagOfTheMapInUse) {
  struct Case {
    const char* type;
    int map;
    float kmh;
    int second_map_done, winter_map_done;
  };
  // Map 2 raises the winter flag, while maps 1 and 0 raise the second map's. finish_check5 needs a
  // halted car, so 5 km/h raises neither flag; finish_check6 also counts at 60 km/h.
  for (Case c : {Case{"finish_check5", 1, 0, 1, 0}, Case{"finish_check5", 2, 0, 0, 1},
                 Case{"finish_check5", 0, 0, 1, 0}, Case{"finish_check5", 2, 5, 0, 0},
                 Case{"finish_check6", 2, 60, 0, 1}, Case{"finish_check6", 1, 60, 1, 0}}) {
    SCOPED_TRACE(std::string(c.type) + " map " + std::to_string(c.map) + " at " + std::to_string(c.kmh));
    // The stage flags are class-wide, so without a fresh world one raised by an earlier case would
    // still be set.
    restart();
    world(json::array({zone("STOP", c.type, {0, 0, 20})}));
    // Chosen after loading but before the car reaches the zone, which picks the flag by this map.
    LOCATION_MANAGER::CURRENT_MAP = c.map;
    stop_at({0, 0, 20}, c.kmh);
    EXPECT_EQ(MISSION_MANAGER2::ZADANIE_COMPLETE, c.second_map_done);
    EXPECT_EQ(MISSION_MANAGER3::ZADANIE_COMPLETE, c.winter_map_done);
    EXPECT_EQ(MISSION_MANAGER::ZADANIE_COMPLETE, 0);
  }
}

}  // namespace
