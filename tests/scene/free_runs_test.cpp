// The free drift and rally runs, the puzzle picture and the driver's XP on the free-ride world's
// real screens (assets/sandbox/1_free_runs.json: the interface prefabs wired as in the world,
// without the world). The car and the triggers are stood in for by the class-wide fields they
// write; tests/e2e/free_drift.txt and free_rally.txt drive the real car through the real world.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "harness/TestWorld.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/Prefs.h"
#include "progression/DRIVER_XP.h"
#include "scene/ADD_SCORE_DRIFT.h"
#include "scene/BOOK.h"
#include "scene/GAME_MANAGER.h"
#include "scene/MINIGAME_ZONE.h"
#include "scene/RunTexts.h"
#include "state/DRIFT_SCORES_state.h"
#include "state/MENU_MANAGER_state.h"
#include "state/MISSION_MANAGER3_state.h"
#include "state/RovakCarControllerV2_state.h"
#include "state/game.h"

namespace {

using Car = RovakCarControllerV2_state;
using Zone = MINIGAME_ZONE;

const std::filesystem::path& free_runs_assets() {
  static const vkt::AssetOverlay overlay({{1, vkt::asset_dir() / "sandbox" / "1_free_runs.json"}});
  return overlay.path();
}

class FreeRuns : public ::testing::Test {
 protected:
  void SetUp() override {
    vk::log::set_events_enabled(true);
    vk::log::set_event_sink([this](std::string_view line) { events.emplace_back(line); });
    w->games().sign_in();
  }
  void TearDown() override {
    vk::log::set_event_sink({});
    vk::log::set_events_enabled(false);
  }
  void load() {
    w->engine().load_scene_now(1);
    w->frames(1);
  }
  GAME_MANAGER& gm() { return *w->engine().find_component<GAME_MANAGER>(); }
  DRIVER_XP& xp() { return *w->engine().find_component<DRIVER_XP>(); }
  bool shown(const vk::Ref<vk::GameObject>& o) { return o && o->active_self(); }
  std::string text(const vk::Ref<vk::Text>& t) { return t ? t->text : "<none>"; }
  // Clicks the shown, interactable button bound to that handler; false when there is none.
  bool press(const std::string& component, const std::string& handler) {
    for (vk::Button* b : w->engine().find_components<vk::Button>())
      for (const vk::HandlerBinding& binding : b->on_click)
        if (binding.component == component && binding.handler == handler && b->is_interactable())
          return b->click();
    return false;
  }
  int count(std::string_view line) const { return int(std::count(events.begin(), events.end(), line)); }
  int sounds(const std::string& clip) const { return count("sound " + clip); }
  // A drift run past its countdown, on the ice and at speed.
  void drifting_run() {
    load();
    Zone::IN_DRIFT_ZONE = true;
    w->frames(1);
    ASSERT_TRUE(press("GAME_MANAGER", "START_DRIFT"));
    Car::ON_ICE = true;
    Car::my_speed = 80;
    w->seconds(4.1);
    ASSERT_FALSE(shown(gm().COUNTER));
  }

  // A fresh world: engine, class-wide state and profile.
  void restart() {
    w.reset();
    w = std::make_unique<vkt::TestWorld>(vkt::WorldOptions{.assets = free_runs_assets()});
    w->games().sign_in();
    events.clear();
  }

  std::unique_ptr<vkt::TestWorld> w = std::make_unique<vkt::TestWorld>(vkt::WorldOptions{.assets = free_runs_assets()});
  std::vector<std::string> events;
};

TEST(RunTexts, ScoresAndTimes) {
  const std::pair<int, const char*> scores[] = {{0, "00000"}, {42, "00042"}, {99999, "99999"}, {123456, "123456"}};
  for (const auto& [score, shown] : scores) EXPECT_EQ(free_runs::score_text(score), shown);
  struct Time {
    float m, s, h;
    const char* shown;
  };
  const Time times[] = {{5, 7, 8, "05:07:08"}, {10, 5, 3, "10:05:03"}, {12, 30, 40, "12:30:40"}, {0, 0, 0, "00:00:00"}};
  for (const Time& t : times) EXPECT_EQ(free_runs::time_text(t.m, t.s, t.h), t.shown);
}

TEST_F(FreeRuns, TheDriftPromptPausesTheWorldAndTheCountdownHoldsTheCar) {
  prefs::set_int("DRIFT_BESTSCORE", 42);
  load();
  Zone::IN_DRIFT_ZONE = true;
  w->frames(1);
  EXPECT_TRUE(shown(gm().DRIFT_UI));
  EXPECT_TRUE(shown(gm().DRIFT_MAIN_UI));
  EXPECT_FALSE(shown(gm().DRIFT_FINISH_UI));
  EXPECT_FALSE(shown(gm().UI));
  EXPECT_EQ(vk::Time::time_scale(), 0);
  EXPECT_EQ(text(gm().DRIFT_UI_BEST_SCORE), "00042");

  ASSERT_TRUE(press("GAME_MANAGER", "START_DRIFT"));
  EXPECT_TRUE(Zone::IN_DRIFT_GAME);
  EXPECT_FALSE(shown(gm().DRIFT_UI));
  EXPECT_TRUE(shown(gm().COUNTER));
  EXPECT_EQ(vk::Time::time_scale(), 1);
  // Lamps at 3, 2 and 1 s left, each with its sound once; the in-run display after 4 s.
  const std::pair<double, int> lamps[] = {{0.9, 0}, {1.1, 1}, {2.1, 2}, {3.1, 3}};
  for (const auto& [at, lit] : lamps) {
    w->seconds(at - vk::Time::time());
    const int on = shown(gm().COUNTER_1) + shown(gm().COUNTER_2) + shown(gm().COUNTER_3);
    EXPECT_EQ(on, lit) << at << " s";
  }
  EXPECT_EQ(sounds("COUNTER_SND"), 2);
  EXPECT_EQ(sounds("COUNTER_SND2"), 1);
  EXPECT_FALSE(shown(gm().DRIFT_UI_GAME));
  w->seconds(1);
  EXPECT_FALSE(shown(gm().COUNTER));
  EXPECT_TRUE(shown(gm().DRIFT_UI_GAME));
  EXPECT_TRUE(shown(gm().UI));
  EXPECT_EQ(text(gm().DRIFT_TIME_TXT), "199");
}

// A 3 s slide at 80 km/h: nothing for 0.09 s, 3 points a frame to 2 s, then as many as whole
// seconds (2, then 3); banked 4 s after it ends, with the chime once.
TEST_F(FreeRuns, ASlideScoresPerFrameAndIsBankedFourSecondsAfterItEnds) {
  drifting_run();
  DRIFT_SCORES_state::DRIFTING = 1;
  std::vector<int> gains;
  for (int f = 0; f < 186; ++f) {  // a little over 3 s
    const int before = gm().DRIFT_CURSCORE_;
    w->frames(1);
    gains.push_back(gm().DRIFT_CURSCORE_ - before);
  }
  auto gain_at = [&](double s) { return gains[size_t(s * 60)]; };
  EXPECT_EQ(gain_at(0.02), 0);
  EXPECT_EQ(gain_at(0.5), 3);
  EXPECT_EQ(gain_at(1.9), 3);
  EXPECT_EQ(gain_at(2.5), 2);
  EXPECT_EQ(gains.back(), 3);
  EXPECT_EQ(text(gm().DRIFT_CURRENT_SCORE), std::to_string(gm().DRIFT_CURSCORE_) + " x3");
  const int slide = gm().DRIFT_CURSCORE_;

  DRIFT_SCORES_state::DRIFTING = 0;
  w->seconds(3.9);
  EXPECT_EQ(gm().DRIFT_ALLSCORE_, 0) << "not banked before 4 s";
  EXPECT_EQ(text(gm().DRIFT_CURRENT_SCORE), std::to_string(slide)) << "the plain points once the slide ends";
  w->seconds(0.2);
  EXPECT_EQ(gm().DRIFT_ALLSCORE_, slide);
  EXPECT_EQ(gm().DRIFT_CURSCORE_, 0);
  EXPECT_EQ(text(gm().DRIFT_MAIN_SCORE), std::to_string(slide));
  EXPECT_EQ(gm().DRIFT_UI_SCORE_ADD->color, (vk::Color{0, 1, 0, 1}));
  w->seconds(2);
  EXPECT_EQ(sounds("DRIFT_ADD_SND"), 1);
  EXPECT_EQ(gm().DRIFT_UI_SCORE_ADD->color, vk::Color::white());
}

TEST_F(FreeRuns, ACrashLosesTheUnbankedSlideAndBlocksScoringForASecond) {
  drifting_run();
  DRIFT_SCORES_state::DRIFTING = 1;
  w->seconds(1);
  ASSERT_GT(gm().DRIFT_CURSCORE_, 100);
  DRIFT_SCORES_state::CRASH = 1;  // a tree on the snow map, mid-slide
  w->frames(1);
  EXPECT_EQ(gm().DRIFT_CURSCORE_, 0);
  EXPECT_EQ(text(gm().DRIFT_CURRENT_SCORE), "0");
  EXPECT_EQ(gm().DRIFT_UI_SCORE_BURN->color, (vk::Color{1, 0, 0, 1}));
  w->seconds(0.9);
  EXPECT_EQ(gm().DRIFT_CURSCORE_, 0) << "still sliding, but locked out";
  w->seconds(0.3);
  EXPECT_GT(gm().DRIFT_CURSCORE_, 0) << "scoring again after 1 s";
  EXPECT_EQ(gm().DRIFT_UI_SCORE_BURN->color, vk::Color::white());
}

TEST_F(FreeRuns, ABonusGateAddsAThousandAndOneOrdinaryIncrement) {
  drifting_run();
  DRIFT_SCORES_state::DRIFTING = 1;  // the first frame of a slide, which scores nothing itself
  ADD_SCORE_DRIFT::DRIFT_MULT = true;  // the gate saw the car slide through
  w->frames(1);
  EXPECT_EQ(gm().DRIFT_CURSCORE_, 1000 + 80 / 50 + 1);
  EXPECT_FALSE(ADD_SCORE_DRIFT::DRIFT_MULT);
  EXPECT_TRUE(shown(gm().DRIFT_SCREEN_FX));
  DRIFT_SCORES_state::DRIFTING = 0;
  w->seconds(4.1);
  EXPECT_EQ(gm().DRIFT_ALLSCORE_, 1002) << "banked like a slide";
}

// Off the ice: the warning after 3 s, the end after 8 s with the total stored as the record and
// posted; the mission link moves 1 -> 2 -> 3 and closing stays where the car is.
TEST_F(FreeRuns, LeavingTheIceEndsTheRunAndTheTotalCounts) {
  prefs::set_int("DRIFT_BESTSCORE", 500);
  drifting_run();
  Zone::DRIFT_MISSION_ACCES = 1;
  gm().DRIFT_ALLSCORE_ = 1234;
  gm().DRIFT_CURSCORE_ = 77;  // not banked: lost at the end
  Car::ON_ICE = false;
  w->seconds(3.1);
  EXPECT_TRUE(shown(gm().DRIFT_UI_RETURN));
  EXPECT_FALSE(shown(gm().DRIFT_FINISH_UI));
  w->seconds(5);
  EXPECT_TRUE(shown(gm().DRIFT_FINISH_UI));
  EXPECT_TRUE(shown(gm().DRIFT_UI));
  EXPECT_EQ(vk::Time::time_scale(), 0);
  EXPECT_EQ(prefs::get_int("DRIFT_BESTSCORE"), 1234);
  EXPECT_EQ(text(gm().DRIFT_UI_CURRENT_SCORE), "01234");
  EXPECT_EQ(text(gm().DRIFT_UI_BEST_SCORE2), "01234");
  EXPECT_EQ(count("score " + Korsa::game::leaderboard_best_drift.value() + " 1234"), 1);
  EXPECT_EQ(Zone::DRIFT_MISSION_ACCES, 2);
  w->frames(30);
  EXPECT_EQ(count("score " + Korsa::game::leaderboard_best_drift.value() + " 1234"), 1) << "ended once";

  ASSERT_TRUE(press("GAME_MANAGER", "CLOSE_DRIFT"));
  EXPECT_FALSE(Zone::IN_DRIFT_GAME || Zone::IN_DRIFT_ZONE);
  EXPECT_EQ(Zone::DRIFT_MISSION_ACCES, 3);
  EXPECT_EQ(MISSION_MANAGER3_state::ZADANIE_COMPLETE, 1);
  EXPECT_EQ(vk::Time::time_scale(), 1);
  w->frames(2);
  EXPECT_TRUE(shown(gm().UI));
  EXPECT_FALSE(shown(gm().DRIFT_UI));
}

TEST_F(FreeRuns, TheRecordsButtonsOpenTheGameServicesBoards) {
  load();
  Zone::IN_RALLY_ZONE = true;
  w->frames(1);
  ASSERT_TRUE(press("GAME_MANAGER", "SHOW_RALLY_RECORDS"));
  w->frames(1);
  vk::GameObject* board = w->object("SERVICE_SCREEN/WINDOW/RALLY_BOARD");
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(board->active_in_hierarchy());
}

class FreeRally : public FreeRuns {
 protected:
  void racing() {
    load();
    Zone::IN_RALLY_ZONE = true;
    w->frames(1);
    ASSERT_TRUE(press("GAME_MANAGER", "START_RALLY"));
    w->seconds(4.1);
    ASSERT_TRUE(shown(gm().RALLY_UI_GAME));
  }
};

// Two hundredths a frame whatever the frame's length: 50 frames are a counted second.
TEST_F(FreeRally, TheClockCountsFramesNotSeconds) {
  racing();
  const float sec = gm().RALLY_SEC, msec = gm().RALLY_MSEC;
  w->frames(50, 1.0f / 20);
  EXPECT_EQ(gm().RALLY_SEC, sec + 1);
  EXPECT_EQ(gm().RALLY_MSEC, msec);
  gm().RALLY_MIN = 10, gm().RALLY_SEC = 5, gm().RALLY_MSEC = 3;
  GAME_MANAGER::RALLY_LAP = 6;
  w->frames(1);
  EXPECT_EQ(text(gm().RALLY_UI_CURRENT_SCORE), "10:05:03");
  EXPECT_TRUE(shown(gm().RALLY_FINISH_UI));
}

TEST_F(FreeRally, ARecordIsKeptOnlyWhenStrictlyFaster) {
  struct Case {
    float record, run;
    bool kept;
  };
  const Case cases[] = {{0, 300, true}, {300, 299, true}, {300, 300, false}, {300, 301, false}};
  for (const Case& c : cases) {
    restart();
    prefs::set_float("RALLY_REC", c.record);
    racing();
    gm().RALLY_SEND_TIMER = c.run;
    gm().RALLY_MIN = 5, gm().RALLY_SEC = 0, gm().RALLY_MSEC = 40;
    GAME_MANAGER::RALLY_LAP = 6;
    w->frames(3);
    EXPECT_EQ(prefs::get_float("RALLY_REC"), c.kept ? c.run : c.record) << c.record << " vs " << c.run;
    EXPECT_EQ(prefs::get_float("RALLY_BESTMSEC"), c.kept ? 40 : 0);
    EXPECT_EQ(count("score " + Korsa::game::leaderboard_best_rally.value() + " " + std::to_string(int(c.run) * 1000)), 1);
    EXPECT_EQ(vk::Time::time_scale(), 0);
  }
}

TEST_F(FreeRally, LeavingTheTrackForEightSecondsEndsTheRunWithoutAResult) {
  racing();
  Zone::RALLY_MISSION_ACCES = 1;
  Zone::RALLY_EXIT = true;
  w->seconds(3.1);
  EXPECT_TRUE(shown(gm().RALLY_EXIT_UI));
  w->seconds(5);
  EXPECT_TRUE(shown(gm().RALLY_FINISH2_UI));
  EXPECT_FALSE(shown(gm().RALLY_FINISH_UI));
  EXPECT_EQ(prefs::get_float("RALLY_REC"), 0);
  EXPECT_FALSE(w->games().score(Korsa::game::leaderboard_best_rally.value()));
  EXPECT_EQ(Zone::RALLY_MISSION_ACCES, 2);
  const float clock = gm().RALLY_MSEC + 100 * gm().RALLY_SEC;
  w->frames(20);
  EXPECT_EQ(gm().RALLY_MSEC + 100 * gm().RALLY_SEC, clock) << "the clock stops with the end page";
  ASSERT_TRUE(press("GAME_MANAGER", "CLOSE_RALLY"));
  EXPECT_EQ(Zone::RALLY_MISSION_ACCES, 3);
  EXPECT_FALSE(Zone::IN_RALLY_GAME);
}

TEST_F(FreeRuns, EveryFourthPieceUnlocksAnAchievement) {
  load();
  for (int id = 0; id < 4; ++id) prefs::set_int("PP" + std::to_string(id * 7), 1);
  gm().SHOW_PUZZLE();
  EXPECT_EQ(GAME_MANAGER::PZ, 4);
  EXPECT_EQ(text(gm().PUZZLE_FOUND), "Find parts (4 / 30 )");
  const auto unlocked = [&] {
    int n = 0;
    for (const auto& a : w->games().achievements()) n += a.unlocked;
    return n;
  };
  EXPECT_EQ(count("achievement " + Korsa::game::achievement_novice_picker.value()), 1);
  w->frames(1);
  EXPECT_EQ(vk::Time::time_scale(), 0) << "the picture stops the world";
  EXPECT_FALSE(shown(gm().UI));
  ASSERT_TRUE(press("GAME_MANAGER", "CLOSE_PUZZLE"));
  const int before = unlocked();
  prefs::set_int("PP29", 1);
  MENU_MANAGER_state::LANGUNAGE = 1;
  gm().SHOW_PUZZLE();
  EXPECT_EQ(GAME_MANAGER::PZ, 5);
  EXPECT_EQ(text(gm().PUZZLE_FOUND), "Найдено частей (5 / 30 )");
  EXPECT_EQ(unlocked(), before) << "a fifth piece reports nothing";
  // Found pieces show their part of the picture, the others stay blank.
  vk::GameObject* found = w->object("FREERIDE_UI/SCREENS/PUZZLE_IMG/PICTURE/PART7");
  vk::GameObject* missing = w->object("FREERIDE_UI/SCREENS/PUZZLE_IMG/PICTURE/PART8");
  ASSERT_TRUE(found && missing);
  EXPECT_TRUE(found->children().front()->active_self());
  EXPECT_FALSE(missing->children().front()->active_self());
}

class Xp : public FreeRuns {
 protected:
  void SetUp() override {
    FreeRuns::SetUp();
    prefs::set_int("PLAYER_LEVEL", 1);
  }
  void fast(float kmh = 100, float rpm = 4000) {
    Car::my_speed = kmh;
    Car::my_rpm = rpm;
  }
};

TEST_F(Xp, FastDrivingFillsTheBarInAboutAMinuteAtLevelOne) {
  load();
  fast();
  w->seconds(30);
  EXPECT_NEAR(xp().XP_FLOAT, 0.5f, 1.0f / 60);
  fast(100, 2100);
  const float before = xp().XP_FLOAT;
  w->seconds(10);
  EXPECT_EQ(xp().XP_FLOAT, before) << "no XP below 2200 rpm";
  fast(55);
  w->seconds(10);
  EXPECT_EQ(xp().XP_FLOAT, before) << "no XP at 60 km/h or less";
}

// The panel opens on the first 50th frame past 0.99, once, with its sound once and 0.383 more
// progress once; the upgrade is written at once and the car is asked to re-apply the levels.
TEST_F(Xp, AFullBarOpensThePanelOnceAndAnUpgradeIsWritten) {
  prefs::set_int("MAX_SPEED", 4);
  load();
  while (vk::Time::frame_count() % 50 != 1) w->frames(1);
  xp().XP_FLOAT = 0.995f;
  w->frames(48);
  EXPECT_FALSE(shown(xp().UPGRADE_PANEL)) << "only on a 50th frame";
  w->frames(1);
  ASSERT_TRUE(shown(xp().UPGRADE_PANEL));
  EXPECT_FLOAT_EQ(prefs::get_float("PROGRESS"), 0.383f);
  w->frames(200);
  EXPECT_EQ(sounds("LEVEL_UP_SND"), 1);
  EXPECT_EQ(sounds("UPGRADE_SND"), 1);
  EXPECT_FLOAT_EQ(prefs::get_float("PROGRESS"), 0.383f);
  EXPECT_EQ(DRIVER_XP::SET_PARAM, 1);
  EXPECT_EQ(vk::Time::time_scale(), 0);
  EXPECT_EQ(BOOK::BOOK_PICKUP, 2);

  ASSERT_TRUE(press("DRIVER_XP", "UPGRADE_SPEED"));
  EXPECT_EQ(prefs::get_int("MAX_SPEED"), 5);
  EXPECT_FLOAT_EQ(xp().SPEED_LINE->fill_amount, 0.6f);
  for (const char* h : {"UPGRADE_SPEED", "UPGRADE_STEER", "UPGRADE_ENGINE", "UPGRADE_BRAKE", "UPGRADE_CARCAS"})
    EXPECT_FALSE(press("DRIVER_XP", h)) << h << ": one upgrade per level";
  ASSERT_TRUE(press("DRIVER_XP", "CLOSE_UPGARDE_PANEL"));
  w->frames(1);
  EXPECT_EQ(prefs::get_int("PLAYER_LEVEL"), 2);
  EXPECT_EQ(xp().XP_FLOAT, 0);
  EXPECT_EQ(vk::Time::time_scale(), 1);
  EXPECT_EQ(BOOK::BOOK_PICKUP, 0);
  EXPECT_FALSE(shown(xp().UPGRADE_PANEL));
}

TEST_F(Xp, OnlyUpgradesBelowNineCanBeChosenAndWithAllAtNineTheBarEmpties) {
  for (const char* k : {"MAX_SPEED", "ENGINE", "BRAKE", "STEER"}) prefs::set_int(k, 9);
  load();
  xp().XP_FLOAT = 1;
  w->frames(50);
  ASSERT_TRUE(shown(xp().UPGRADE_PANEL));
  EXPECT_FALSE(xp().UP1->interactable || xp().UP2->interactable || xp().UP3->interactable || xp().UP4->interactable);
  EXPECT_TRUE(xp().UP5->interactable);
  ASSERT_TRUE(press("DRIVER_XP", "UPGRADE_CARCAS"));
  ASSERT_TRUE(press("DRIVER_XP", "CLOSE_UPGARDE_PANEL"));
  EXPECT_EQ(prefs::get_int("CARCAS"), 1);

  DRIVER_XP::CARCAS_UPGRADE = 9;  // nothing left to buy
  xp().XP_FLOAT = 0.995f;
  fast();
  w->frames(1);
  EXPECT_EQ(xp().XP_FLOAT, 0);
  w->seconds(2);
  EXPECT_FALSE(shown(xp().UPGRADE_PANEL));
}

TEST_F(Xp, APauseWritesLevelAndXpOncePerPause) {
  load();
  xp().XP_FLOAT = 0.25f;
  prefs::save();
  const int saves = count("save");
  ASSERT_TRUE(press("GAME_MANAGER", "PAUSE"));
  w->frames(30);
  EXPECT_FLOAT_EQ(prefs::get_float("XP"), 0.25f);
  EXPECT_EQ(count("save") - saves, 1);
  ASSERT_TRUE(press("GAME_MANAGER", "CLOSE_PHONE"));
  w->frames(100);
  ASSERT_TRUE(press("GAME_MANAGER", "PAUSE"));
  w->frames(30);
  EXPECT_EQ(count("save") - saves, 2);
}

}  // namespace
