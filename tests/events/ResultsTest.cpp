// Finishing and failing event runs through the real zones, clocks and result bookkeeping of the
// scene manager, with the real profile store.
#include <gtest/gtest.h>

#include <algorithm>

#include "EventScene.h"
#include "events/DRIFT_SCORES.h"
#include "events/RACING_MODE.h"
#include "events/TIMER.h"
#include "events/TIMER2.h"
#include "events/TIMER3.h"
#include "events/checkpoint_control.h"
#include "platform/services/GameServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/Prefs.h"
#include "state/game.h"
#include "vehicle/RovakCarControllerV2.h"

namespace {

using nlohmann::json;
using vkt::object;
using vkt::zone;

constexpr vk::Vec3 kSpot{0, 0, 20};   // the parking spot
constexpr vk::Vec3 kAway{0, 0, -40};  // open road, touching nothing

class Results : public vkt::EventScene {
 protected:
  // Level `level` of a family chosen in the menu with the place stored before the run.
  void choose(int level, int stored_place = 0) {
    seed_families();
    GAME_MANAGER::PARKOVKA_LEVEL_ID = level;
    GAME_MANAGER::PARKOVKA_LEVEL_ID2 = level + 1;
    GAME_MANAGER::PARKOVKA_MESTO_ID = stored_place;
  }
  // Parking level with its thresholds, clock and spot; the car waits on the road.
  void parking(int level, int stored_place = 0) {
    choose(level, stored_place);
    load(2, json::array({object("2", "park_time_set"), object("CLOCK", "TIMER"),
                         zone("SPOT", "finish_check", kSpot), zone("KERB", "check_falied", {10, 0, 0})}));
    drive_to(kAway, 1);
    start_run();
  }
  // Stops in the spot after `seconds` on the clock.
  void park_at(float seconds) {
    TIMER::sec = seconds;
    RovakCarControllerV2::my_speed = 0;
    drive_to(kSpot);
  }
  std::vector<int> stars() {
    std::vector<int> s;
    for (int p = 1; p <= 3; ++p)
      if (shown("PARKOVKA_WIN/PARKOVKA_" + std::to_string(p) + "_ST")) s.push_back(p);
    return s;
  }
  bool reported(const Korsa::GameId& id) {
    auto all = w->games().achievements();
    return std::any_of(all.begin(), all.end(), [&](const auto& r) { return r.id == id.value(); });
  }
};

TEST_F(Results, ParkingPlaceCascade) {
  struct Case {
    float seconds;
    int place;  // 0: too slow
  };
  for (Case c : {Case{16.0f, 3}, Case{15.0f, 2}, Case{10.0f, 1}, Case{18.5f, 0}}) {
    SCOPED_TRACE(c.seconds);
    restart();
    parking(1);  // 10 / 15 / 18
    park_at(c.seconds);
    EXPECT_EQ(prefs::get_int("PLACE1"), c.place);
    EXPECT_EQ(prefs::get_int("LEVEL2"), c.place ? 0 : 1);
    EXPECT_FLOAT_EQ(prefs::get_float("PROGRESS"), c.place ? 0.373f : 0);
    if (c.place) {
      EXPECT_EQ(stars(), std::vector<int>{c.place});
      EXPECT_TRUE(shown("PARKOVKA_WIN"));
      EXPECT_EQ(GAME_MANAGER::PARKOVKA_FINISH, 2);
    } else {  // shown and hidden again in the same frame: the failure panel stays
      EXPECT_FALSE(shown("PARKOVKA_WIN"));
      EXPECT_TRUE(shown("PARKOVKA_FALIE"));
      EXPECT_EQ(GAME_MANAGER::PARKOVKA_FINISH, 0);
      EXPECT_EQ(GAME_MANAGER::PARKOVKA_FALIED, 2);
    }
    EXPECT_FALSE(shown("UI"));
    EXPECT_TRUE(gm().EFFFECT1->enabled());
  }
}

TEST_F(Results, TheResultScreenSaysTheTimeWhatItOpenedAndLeadsOn) {
  auto text = [&](const char* path) { return w->object("DRIVING_UI/PARKOVKA_WIN/" + std::string(path))
                                                  ->get_component<vk::Text>()->text; };
  parking(1);
  park_at(12.25f);
  ASSERT_TRUE(shown("PARKOVKA_WIN"));
  EXPECT_EQ(text("RESULT"), "Time: 12.2 s");
  EXPECT_EQ(text("UNLOCKED"), "Level 2 is open!");
  ASSERT_TRUE(shown("PARKOVKA_WIN/NEXT"));
  // A second run of a level whose next one is open already opens nothing new.
  restart();
  parking(1, 2);
  prefs::set_int("LEVEL2", 0);
  prefs::set_int("PLACE2", 3);
  park_at(9.0f);
  EXPECT_EQ(text("UNLOCKED"), "");
  ASSERT_TRUE(shown("PARKOVKA_WIN/NEXT"));
  w->object("DRIVING_UI/PARKOVKA_WIN/NEXT")->get_component<vk::Button>()->click();
  EXPECT_EQ(GAME_MANAGER::PARKOVKA_LEVEL_ID, 2);
  EXPECT_EQ(GAME_MANAGER::PARKOVKA_LEVEL_ID2, 3);
  EXPECT_EQ(GAME_MANAGER::PARKOVKA_MESTO_ID, 3) << "the stored place of level 2";
  EXPECT_EQ(GAME_MANAGER::PARKOVKA_FINISH, 0);
  EXPECT_TRUE(w->engine().scene_load_pending());
  w->frames(2);
  EXPECT_EQ(w->engine().scene_index(), 2);
  EXPECT_FALSE(shown("PARKOVKA_WIN"));
}

TEST_F(Results, ParkingSpotNeedsTheCarStopped) {
  parking(1);
  TIMER::sec = 12;
  RovakCarControllerV2::my_speed = 3;
  drive_to(kSpot, 10);
  EXPECT_EQ(GAME_MANAGER::PARKOVKA_FINISH, 0);
  RovakCarControllerV2::my_speed = 0.5f;
  w->frames(3);
  EXPECT_EQ(GAME_MANAGER::PARKOVKA_FINISH, 2);
  EXPECT_EQ(prefs::get_int("PLACE1"), 2);
}

TEST_F(Results, ForbiddenAreaFailsAndWritesNothing) {
  parking(1);
  RovakCarControllerV2::my_speed = 0;
  drive_to({10, 0, 0});
  EXPECT_EQ(GAME_MANAGER::PARKOVKA_FALIED, 2);
  EXPECT_TRUE(shown("PARKOVKA_FALIE"));
  drive_to(kSpot);  // a failed run cannot finish any more
  EXPECT_EQ(GAME_MANAGER::PARKOVKA_FINISH, 0);
  EXPECT_EQ(prefs::get_int("PLACE1"), 0);
  EXPECT_EQ(prefs::get_int("LEVEL2"), 1);
}

// The stored place is never worsened, and only the first placing on a level adds progress, also
// when the level is restarted from the phone without going back to the menu.
TEST_F(Results, PlacesNeverWorsenAndTheBonusComesOnce) {
  seed_families();
  prefs::set_int("PLACE1", 1);
  parking(1, 1);
  park_at(10);
  EXPECT_EQ(prefs::get_int("PLACE1"), 1);
  parking(1, 1);
  park_at(14);
  EXPECT_EQ(prefs::get_int("PLACE1"), 1);
  EXPECT_FLOAT_EQ(prefs::get_float("PROGRESS"), 0);

  parking(4, 0);  // 12 / 15 / 17
  park_at(11);
  EXPECT_EQ(prefs::get_int("PLACE4"), 1);
  EXPECT_FLOAT_EQ(prefs::get_float("PROGRESS"), 0.373f);
  parking(4, GAME_MANAGER::PARKOVKA_MESTO_ID);  // the phone's restart keeps the scene flags
  park_at(16.5f);
  EXPECT_EQ(prefs::get_int("PLACE4"), 1);
  EXPECT_FLOAT_EQ(prefs::get_float("PROGRESS"), 0.373f);
}

TEST_F(Results, Level5OpensLevel6AndReportsTheFirstAchievement) {
  w->games().sign_in();
  parking(5);  // 14 / 16 / 18
  park_at(17);
  EXPECT_EQ(prefs::get_int("LEVEL6"), 0);
  EXPECT_TRUE(reported(Korsa::game::achievement_novice_driver));
  EXPECT_FALSE(reported(Korsa::game::achievement_parking_driver));
}

TEST_F(Results, SignedOutReportsNothing) {
  parking(5);
  park_at(17);
  EXPECT_EQ(prefs::get_int("LEVEL6"), 0);
  EXPECT_TRUE(w->games().achievements().empty());
}

TEST_F(Results, Level36OpensTheUnusedLevel37) {
  parking(36);  // 35 / 36 / 37
  park_at(36.5f);
  EXPECT_EQ(prefs::get_int("PLACE36"), 3);
  EXPECT_EQ(prefs::get_int("LEVEL37"), 0);
}

TEST_F(Results, SceneWithoutAChosenLevelWritesNoLevelKey) {
  parking(0);  // started straight from the scene index: the thresholds stay as authored (0)
  park_at(0);
  EXPECT_EQ(GAME_MANAGER::PARKOVKA_FINISH, 2);
  EXPECT_EQ(prefs::get_int("LEVEL1"), 0);  // never seeded, and not written either
}

TEST_F(Results, DragClockRunsFromTheCountdownParkingFromTheFirstMove) {
  RovakCarControllerV2::my_speed = 0;
  choose(1);
  load(5, json::array({object("CLOCK", "TIMER3"), object("2", "drag_set_time")}));
  start_run();
  w->seconds(2);
  EXPECT_NEAR(TIMER3::sec, 2, 0.05);

  parking(1);
  w->seconds(2);
  EXPECT_EQ(TIMER::sec, 0);
  RovakCarControllerV2::my_speed = 5;
  w->seconds(2);
  EXPECT_NEAR(TIMER::sec, 2, 0.05);
  park_at(TIMER::sec);  // a finished run stops the parking clock
  const float at_finish = TIMER::sec;
  w->seconds(1);
  EXPECT_EQ(TIMER::sec, at_finish);
}

TEST_F(Results, DragFinishUsesTheDragClockAndKeys) {
  choose(13);  // 36 / 38 / 40
  load(5, json::array({object("CLOCK", "TIMER3"), object("2", "drag_set_time"),
                       zone("LINE", "finish_check2", kSpot)}));
  drive_to(kAway, 1);
  start_run();
  TIMER::sec = 100;  // the parking clock does not count here
  TIMER3::sec = 37;
  RovakCarControllerV2::my_speed = 80;  // the drag line needs no stop
  drive_to(kSpot);
  EXPECT_EQ(prefs::get_int("DRAG_PLACE13"), 2);
  EXPECT_EQ(prefs::get_int("DRAG14"), 0);
  EXPECT_EQ(prefs::get_int("PLACE13"), 0);
}

// Championship: two checkpoints taken in either order, the finish line dead until both are.
TEST_F(Results, FinishLineWaitsForEveryCheckpointInAnyOrder) {
  for (bool a_first : {true, false}) {
    SCOPED_TRACE(a_first);
    restart();
    choose(13);  // 85 / 90 / 95
    load(3, json::array({object("2", "race_set_time"), object("CLOCK", "TIMER"),
                         object("COUNT", "checkpoint_control", {{"ALL_CHECKOINTS", 2}}),
                         zone("A", "checkpoint", {20, 0, 0}), zone("B", "checkpoint", {-20, 0, 0}),
                         zone("FINISH", "race_finish", kSpot)}));
    w->object("COUNT")->add_component<vk::Text>();
    drive_to(kAway, 1);
    start_run();
    TIMER::sec = 88;
    drive_to(kSpot, 5);
    EXPECT_EQ(GAME_MANAGER::RACING_FINISH, 0);
    drive_to(a_first ? vk::Vec3{20, 0, 0} : vk::Vec3{-20, 0, 0});
    EXPECT_FLOAT_EQ(RACING_MODE::ALPHA2, 0.5f);
    EXPECT_EQ(w->object("COUNT")->get_component<vk::Text>()->text, "1/2");
    drive_to(kSpot, 5);
    EXPECT_EQ(GAME_MANAGER::RACING_FINISH, 0);
    drive_to(a_first ? vk::Vec3{-20, 0, 0} : vk::Vec3{20, 0, 0});
    EXPECT_EQ(w->object("A"), nullptr);  // taken gates are gone
    EXPECT_EQ(w->object("B"), nullptr);
    EXPECT_EQ(checkpoint_control::ALL_DONE, 1);
    EXPECT_EQ(w->object("COUNT")->get_component<vk::Text>()->text, "2/2");
    drive_to(kSpot);
    EXPECT_EQ(GAME_MANAGER::RACING_FINISH, 2);
    EXPECT_EQ(prefs::get_int("PLACE_RACE13"), 2);
    EXPECT_EQ(prefs::get_int("RACE14"), 0);
    EXPECT_TRUE(shown("PARKOVKA_WIN"));
  }
}

// The drift clock turns the total into a place when it runs out: level 1 wants 500 / 400 / 200.
TEST_F(Results, DriftTimeOutPlacesOrFails) {
  struct Case {
    float total;
    int place;
  };
  for (Case c : {Case{450, 2}, Case{500, 1}, Case{200, 3}, Case{199, 0}}) {
    SCOPED_TRACE(c.total);
    restart();
    choose(1);
    load(4, json::array({object("2", "drift_set_time"), object("CLOCK", "TIMER2"),
                         object("SCORES", "DRIFT_SCORES")}));
    EXPECT_EQ(TIMER2::SEC_ID, 60);
    start_run();
    RovakCarControllerV2::my_speed = 5;
    w->frames(2);
    EXPECT_NEAR(TIMER2::sec, 61, 0.1);
    DRIFT_SCORES::TOTAL_score = c.total;
    TIMER2::sec = 1.01f;
    w->frames(5);
    EXPECT_EQ(prefs::get_int("DRIFT_PLACE1"), c.place);
    EXPECT_EQ(prefs::get_int("DRIFT2"), c.place ? 0 : 1);
    if (c.place) {
      EXPECT_EQ(GAME_MANAGER::DRIFT_FINISH, 222);
      EXPECT_EQ(GAME_MANAGER::DRIFT_FALIED, -1);
      EXPECT_EQ(stars(), std::vector<int>{c.place});
      EXPECT_EQ(w->object("DRIVING_UI/PARKOVKA_WIN/RESULT")->get_component<vk::Text>()->text,
                "Score: " + std::to_string(int(c.total)));
    } else {
      EXPECT_EQ(GAME_MANAGER::DRIFT_FALIED, 2);
      EXPECT_TRUE(shown("PARKOVKA_FALIE"));
    }
  }
}

// Third place in drift looks the achievements up before opening the next level.
TEST_F(Results, DriftThirdPlaceOnLevel5ReportsOnALaterFinish) {
  w->games().sign_in();
  auto finish = [&](float total) {
    choose(5);  // 1200 / 900 / 700
    load(4, json::array({object("2", "drift_set_time"), object("CLOCK", "TIMER2"),
                         object("SCORES", "DRIFT_SCORES")}));
    start_run();
    RovakCarControllerV2::my_speed = 5;
    w->frames(2);
    DRIFT_SCORES::TOTAL_score = total;
    TIMER2::sec = 0.5f;
    w->frames(3);
  };
  finish(800);
  EXPECT_EQ(prefs::get_int("DRIFT6"), 0);
  EXPECT_FALSE(reported(Korsa::game::achievement_beginner_drifter));
  finish(1000);
  EXPECT_TRUE(reported(Korsa::game::achievement_beginner_drifter));
}

TEST_F(Results, FreeDriftNeverEnds) {
  GAME_MANAGER::DRIFT_FREE = 1;
  choose(1);
  load(4, json::array({object("CLOCK", "TIMER2"), object("SCORES", "DRIFT_SCORES")}));
  RovakCarControllerV2::my_speed = 5;
  w->seconds(3);
  EXPECT_EQ(TIMER2::sec, 99);
  EXPECT_EQ(GAME_MANAGER::DRIFT_FINISH, 0);
  EXPECT_EQ(GAME_MANAGER::DRIFT_FALIED, 0);
}

}  // namespace
