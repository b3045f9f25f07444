// Level setup of the event scenes: thresholds and their displays, the race level start, the drag
// sky and the free-drift switch.
#include <gtest/gtest.h>

#include "events/DRAG_WEATHER.h"
#include "events/DRIFT_FREE.h"
#include "events/RACING_MODE.h"
#include "events/TIMER2.h"
#include "events/park_time_set.h"
#include "harness/TestWorld.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Text.h"
#include "scene/GAME_MANAGER.h"

namespace {

// A threshold display named `name` with a text, created for the chosen level.
template <class T>
vk::Text* board(vk::Engine& e, const std::string& name) {
  // The name is what decides later which threshold, if any, this display shows.
  vk::GameObject* o = e.create_object(name);
  auto* text = o->add_component<vk::Text>();
  text->text = "-";
  // The object is already active, so T does its setup inside this call, and callers read the
  // thresholds and the text without running a frame. The level has to be chosen before this point.
  o->add_component<T>();
  return text;
}

using GM = GAME_MANAGER;

// Runs five families of levels against the same three class-wide thresholds, one level from each.
TEST(LevelSetup, ThresholdsOfTheChosenLevel) {
  struct Case {
    const char* family;
    int level;
    // Expected thresholds in the order 1, 2, 3. They need not rise: parking gives 35, 36, 37,
    // while drift gives 10000, 9000, 8000.
    int t1, t2, t3;
  };
  for (Case c : {Case{"parking", 36, 35, 36, 37}, Case{"drift", 36, 10000, 9000, 8000},
                 Case{"championship", 30, 125, 135, 1340}, Case{"rally", 17, 185, 190, 185},
                 Case{"drag", 25, 35, 36, 38}}) {
    SCOPED_TRACE(std::string(c.family) + " " + std::to_string(c.level));
    // A new world for each case resets class-wide state, so thresholds left by the previous family
    // cannot satisfy the checks.
    vkt::TestWorld w{{.real_assets = false}};
    GM::PARKOVKA_LEVEL_ID = c.level;
    const std::string f = c.family;
    vk::Text* text = f == "parking"        ? board<park_time_set>(w.engine(), "x")
                     : f == "drift"        ? board<drift_set_time>(w.engine(), "x")
                     : f == "championship" ? board<race_set_time>(w.engine(), "x")
                     : f == "rally"        ? board<RALLY_SET_TIME>(w.engine(), "x")
                                           : board<drag_set_time>(w.engine(), "x");
    EXPECT_EQ(GM::PARKOVKA_1_TIME_, c.t1);
    EXPECT_EQ(GM::PARKOVKA_2_TIME_, c.t2);
    EXPECT_EQ(GM::PARKOVKA_3_TIME_, c.t3);
    EXPECT_EQ(text->text, "-");  // a display with another name shows nothing
    // Drift levels also set the event clock, here to 180.
    if (f == "drift") {
      EXPECT_EQ(TIMER2::SEC_ID, 180);
    }
  }
}

// The three displays share one world and one level. Each setup works out all three thresholds, and
// the object's name picks the one it writes.
TEST(LevelSetup, DisplaysNamedOneTwoThreeShowTheirOwnThreshold) {
  vkt::TestWorld w{{.real_assets = false}};
  GM::PARKOVKA_LEVEL_ID = 1;  // 10 / 15 / 18
  EXPECT_EQ(board<park_time_set>(w.engine(), "1")->text, "10");
  EXPECT_EQ(board<park_time_set>(w.engine(), "2")->text, "15");
  EXPECT_EQ(board<park_time_set>(w.engine(), "3")->text, "18");
}

TEST(LevelSetup, LevelOutsideTheTableKeepsTheAuthoredValues) {
  vkt::TestWorld w{{.real_assets = false}};
  // Levels count from 1, so 0 has no row and the component's own fields become the class-wide
  // thresholds.
  GM::PARKOVKA_LEVEL_ID = 0;
  // An arbitrary value that must survive: a drift level found in the table would overwrite it, as
  // level 36 does with 180.
  TIMER2::SEC_ID = 5;
  vk::GameObject* o = w.engine().create_object("2");
  // Hidden first, so that adding the component does not run its setup before the fields are
  // filled. Showing the object below starts it.
  o->set_active(false);
  auto* t = o->add_component<drift_set_time>();
  t->PARKOVKA_1_TIME = 7, t->PARKOVKA_2_TIME = 8, t->PARKOVKA_3_TIME = 9;
  o->set_active(true);
  EXPECT_EQ(GM::PARKOVKA_1_TIME_, 7);
  EXPECT_EQ(GM::PARKOVKA_2_TIME_, 8);
  EXPECT_EQ(GM::PARKOVKA_3_TIME_, 9);
  EXPECT_EQ(TIMER2::SEC_ID, 5);
}

// The race start shows only the chosen level and puts the car on that level's marker.
TEST(LevelSetup, RaceStartShowsTheLevelAndPlacesTheCar) {
  vkt::TestWorld w{{.real_assets = false}};
  vk::Engine& e = w.engine();
  vk::GameObject* car = e.create_object("CAR");
  vk::GameObject* holder = e.create_object("START");
  // The start object stays hidden until the car, levels and markers are all assigned, because its
  // setup uses them as soon as it is shown.
  holder->set_active(false);
  auto* start = holder->add_component<RACING_MODE>();
  start->PLAYER_CAR = car;
  for (int i = 0; i < 3; ++i) {
    vk::GameObject* level = e.create_object("LEVEL" + std::to_string(i + 1));
    level->set_active(false);
    vk::GameObject* marker = e.create_object("POS" + std::to_string(i + 1));
    // The markers stand at x = 0, 10 and 20, so the car's position tells which one was used.
    marker->transform().set_local_position({float(i) * 10, 0, 5});
    marker->transform().set_local_euler_angles({0, 90, 0});
    marker->add_component<vk::MeshRenderer>();
    start->LEVELS.push_back(level);
    start->POSITIONS.push_back(marker);
  }
  // A flash left over from an earlier run, which the start has to clear.
  RACING_MODE::ALPHA2 = 0.7f;
  // Level ids count from 1 and the lists from 0: level 2 takes entry 1, the marker at x = 10.
  GM::PARKOVKA_LEVEL_ID = 2;
  holder->set_active(true);
  EXPECT_FALSE(w.object("LEVEL1")->active_self());
  EXPECT_TRUE(w.object("LEVEL2")->active_self());
  EXPECT_FALSE(w.object("LEVEL3")->active_self());
  EXPECT_NEAR(car->transform().local_position().x, 10, 1e-4);
  EXPECT_NEAR(car->transform().local_euler_angles().y, 90, 1e-3);
  // Only the chosen marker stops being drawn; the others keep their renderers on.
  EXPECT_FALSE(w.object("POS2")->get_component<vk::MeshRenderer>()->enabled());
  EXPECT_TRUE(w.object("POS1")->get_component<vk::MeshRenderer>()->enabled());
  EXPECT_EQ(RACING_MODE::ALPHA2, 0);
}

TEST(LevelSetup, CheckpointFlashFadesOut) {
  vkt::TestWorld w{{.real_assets = false}};
  vk::GameObject* o = w.engine().create_object("START");
  auto* fx = w.engine().create_object("FX")->add_component<vk::Image>();
  o->set_active(false);
  // Both modes drive the same image, but each has its own class-wide ALPHA2.
  o->add_component<RACING_MODE>()->FX = fx;
  o->add_component<RALLY_MODE>()->FX = fx;
  o->set_active(true);
  EXPECT_EQ(fx->color, (vk::Color{0, 255, 0, 0}));
  RACING_MODE::ALPHA2 = 0.5f;
  w.frames(1);
  // The image still has the full 0.5 after one frame, so the alpha is shown before that frame's
  // fade lowers it.
  EXPECT_NEAR(fx->color.a, 0.5f, 1e-5);
  w.seconds(0.5);
  EXPECT_EQ(RACING_MODE::ALPHA2, 0);  // snapped once below 0.1
  RALLY_MODE::ALPHA2 = 0.5f;
  w.seconds(0.6);
  // Here the last fade step may go past 0, so the check allows a negative value.
  EXPECT_LE(RALLY_MODE::ALPHA2, 0);
}

TEST(LevelSetup, DragSkyIsRainOrNightWithEqualChance) {
  int rain = 0;
  const int runs = 200;
  for (int seed = 1; seed <= runs; ++seed) {
    // Seeds 1 to 200 give different but repeatable draws, so the counts below are the same on each
    // run.
    vkt::TestWorld w{{.real_assets = false, .seed = std::uint64_t(seed)}};
    vk::GameObject* fx = w.engine().create_object("RAIN_FX");
    vk::GameObject* o = w.engine().create_object("SKY");
    o->set_active(false);
    auto* sky = o->add_component<DRAG_WEATHER>();
    sky->RAIN_FX = fx;
    // No assets are loaded, so the two skies are told apart by name alone.
    sky->RAIN.name = "RAIN_SKY";
    sky->NIGHT.name = "NIGHT_SKY";
    o->set_active(true);
    const bool wet = sky->RND == 1;
    rain += wet;
    EXPECT_EQ(fx->active_self(), wet);
    EXPECT_EQ(vk::RenderSettings::get().skybox.name, wet ? "RAIN_SKY" : "NIGHT_SKY");
  }
  // Strict bounds around an even split: of 200 runs, 81 to 119 may be rain.
  EXPECT_GT(rain, runs * 2 / 5);
  EXPECT_LT(rain, runs * 3 / 5);
}

TEST(LevelSetup, FreeDriftHidesTheTimeAndTargets) {
  for (int free : {0, 1}) {
    vkt::TestWorld w{{.real_assets = false}};
    // The flag must be set before the object is shown, since the setup reads it then.
    GM::DRIFT_FREE = free;
    vk::GameObject* shown[3];
    vk::GameObject* o = w.engine().create_object("FREE");
    o->set_active(false);
    auto* c = o->add_component<DRIFT_FREE>();
    for (int i = 0; i < 3; ++i) shown[i] = w.engine().create_object("OBJ" + std::to_string(i));
    c->OBJ = shown[0], c->OBJ2 = shown[1], c->OBJ3 = shown[2];
    o->set_active(true);
    for (auto* s : shown) EXPECT_EQ(s->active_self(), free == 0);
    // With the flag at 0 the component hides nothing and switches itself off.
    EXPECT_EQ(c->enabled(), free == 1);
  }
}

}  // namespace
