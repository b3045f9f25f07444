#include "SceneFixture.h"
#include "menu/MENU_MANAGER.h"
#include "platform/audio/AudioListener.h"
#include "platform/render/Bloom.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Quality.h"
#include "platform/services/Device.h"
#include "profile/Prefs.h"
#include "scene/LOCATION_MANAGER.h"
#include "state/BANDIT_UI_state.h"
#include "state/MINIGAME_ZONE_state.h"
#include "state/MISSION_MANAGER_state.h"
#include "state/WATER_CONTROL_state.h"

namespace {

using vkt::SceneFixture;

TEST_F(SceneFixture, FirstFreeRideRunShowsTheStoryMessageWithOneTone) {
  prefs::set_int("MAP", 0);
  prefs::set_int("STORY", 1);
  load(1);
  EXPECT_TRUE(shown("PHONE"));
  EXPECT_FALSE(shown("PHONE2"));
  EXPECT_FALSE(shown("PHONE3"));
  EXPECT_FALSE(shown("UI"));
  EXPECT_TRUE(vignette());
  EXPECT_EQ(playing("PHONE_SMS"), 1);
  // All three mode flags must be 0 in free ride, which the sum tests in one line.
  EXPECT_EQ(GAME_MANAGER::DRIFT_MODE + GAME_MANAGER::RACING_MODE + GAME_MANAGER::PARKOVKA_MODE, 0);
  // Further frames show that the loop does not bring the interface back while the message is open.
  w->frames(3);
  EXPECT_FALSE(shown("UI")) << "the message keeps the interface hidden every frame";
}

TEST_F(SceneFixture, EachMapShowsItsOwnMessageUntilItsFirstMissionIsDone) {
  struct Case {
    int map, first, second, third;
    const char* expected;  // the message shown, or null
  };
  // The three numbers are the first missions of maps 0, 1 and 2. Map 1 with 1, 0, 0 still owes its
  // own mission and shows PHONE2; with 1, 1, 0 it shows nothing.
  const Case cases[] = {{1, 1, 0, 0, "PHONE2"},
                        {2, 1, 1, 0, "PHONE3"},
                        {0, 1, 0, 0, nullptr},
                        {1, 1, 1, 0, nullptr},
                        {2, 1, 1, 1, nullptr}};
  for (const Case& c : cases) {
    restart();
    prefs::set_int("STORY", 1);
    prefs::set_int("MAP", c.map);
    prefs::set_int("ZADANIE_1", c.first);
    prefs::set_int("_ZADANIE_1", c.second);
    prefs::set_int("__ZADANIE_1", c.third);
    load(1);
    for (const char* phone : {"PHONE", "PHONE2", "PHONE3"})
      EXPECT_EQ(shown(phone), c.expected && std::string(c.expected) == phone)
          << "map " << c.map << " " << phone;
    EXPECT_EQ(shown("UI"), c.expected == nullptr) << "map " << c.map;
  }
}

TEST_F(SceneFixture, StoryOffShowsNoMessageAndPlaysNoTone) {
  prefs::set_int("MAP", 0);
  prefs::set_int("STORY", 0);
  load(1);
  for (const char* phone : {"PHONE", "PHONE2", "PHONE3"}) EXPECT_FALSE(shown(phone)) << phone;
  EXPECT_TRUE(shown("UI"));
  EXPECT_FALSE(vignette());
  EXPECT_EQ(playing("PHONE_SMS"), 0);
}

TEST_F(SceneFixture, FreeDriftStartsWithoutBriefingOrInterface) {
  // Tells a free drift from a drift level. Both use scene 4, so this value alone decides about the
  // briefing here and in the next test.
  GAME_MANAGER::DRIFT_FREE = 1;
  load(4);
  EXPECT_FALSE(shown("PHONE"));
  EXPECT_FALSE(shown("UI"));
  EXPECT_FALSE(vignette());
  EXPECT_EQ(GAME_MANAGER::DRIFT_MODE, 1);
  EXPECT_EQ(playing("PHONE_SMS"), 0);
}

TEST_F(SceneFixture, DriftLevelShowsTheBriefing) {
  GAME_MANAGER::DRIFT_FREE = 0;
  load(4);
  EXPECT_TRUE(shown("PHONE"));
  EXPECT_FALSE(shown("UI"));
  EXPECT_TRUE(vignette());
  EXPECT_EQ(playing("PHONE_SMS"), 1);
}

TEST_F(SceneFixture, ModeFlagsPerScene) {
  struct Case {
    int scene;
    int drift, racing, parking;  // written by the menu before the load
    int want_drift, want_racing, want_parking;
  };
  // Scenes 2, 3 and 4 overwrite all three flags with their own mode. Scene 5 only sets parking, so
  // 0, 1, 0 becomes 0, 1, 1, and scene 6 leaves the flags as they came.
  const Case cases[] = {
      {2, 1, 1, 0, 0, 0, 1}, {3, 1, 0, 1, 0, 1, 0},
      {4, 0, 1, 1, 1, 0, 0}, {5, 0, 1, 0, 0, 1, 1},  // drag forces parking mode and keeps the rest
      {6, 0, 1, 0, 0, 1, 0},                         // rally keeps what the level button wrote
  };
  for (const Case& c : cases) {
    // Resets the class-wide flags, so the case's values have to be written after it.
    restart();
    GAME_MANAGER::DRIFT_MODE = c.drift;
    GAME_MANAGER::RACING_MODE = c.racing;
    GAME_MANAGER::PARKOVKA_MODE = c.parking;
    load(c.scene);
    EXPECT_EQ(GAME_MANAGER::DRIFT_MODE, c.want_drift) << "scene " << c.scene;
    EXPECT_EQ(GAME_MANAGER::RACING_MODE, c.want_racing) << "scene " << c.scene;
    EXPECT_EQ(GAME_MANAGER::PARKOVKA_MODE, c.want_parking) << "scene " << c.scene;
    EXPECT_TRUE(shown("PHONE")) << "scene " << c.scene << ": the briefing";
    EXPECT_EQ(LOCATION_MANAGER::CURRENT_MAP, 1) << "event scenes count as the first map";
  }
}

TEST_F(SceneFixture, DragTorqueIsDrawnFrom5000To9999) {
  // Start beyond the opposite ends of the range, so the first draw replaces both.
  int low = 10000, high = 0;
  for (std::uint64_t seed = 1; seed <= 60; ++seed) {
    // Each seed gives a new world and one draw. Sixty of them check the bounds without needing to
    // hit 5000 or 9999 exactly.
    restart(seed);
    load(5);
    low = std::min(low, GAME_MANAGER::RR);
    high = std::max(high, GAME_MANAGER::RR);
  }
  EXPECT_GE(low, 5000);
  EXPECT_LE(high, 9999);
  // Equal ends would mean that the seed has no effect on the draw.
  EXPECT_LT(low, high) << "the torque is drawn again for every scene";
}

TEST_F(SceneFixture, StartUpClearsOutcomesAndAppliesTheProfile) {
  // Leftovers of an earlier run, all non-zero, so that a value start-up fails to clear shows up
  // below.
  GAME_MANAGER::PARKOVKA_FINISH = GAME_MANAGER::RACING_FINISH = GAME_MANAGER::RALLY_FINISH = 2;
  GAME_MANAGER::PARKOVKA_FALIED = 1;
  GAME_MANAGER::CHASE = 1;
  GAME_MANAGER::start__race_timer = 12;
  prefs::set_int("POLICE", 1);
  prefs::set_float("MASTER_VOLUME", 0.4f);
  load(2);
  EXPECT_EQ(GAME_MANAGER::PARKOVKA_FINISH + GAME_MANAGER::RACING_FINISH + GAME_MANAGER::RALLY_FINISH, 0);
  EXPECT_EQ(GAME_MANAGER::PARKOVKA_FALIED, 0);
  EXPECT_EQ(GAME_MANAGER::CHASE, 0);
  // The countdown has to begin at 0 again, or the start lamps of the new scene would be passed
  // over.
  EXPECT_EQ(GAME_MANAGER::start__race_timer, 0);
  EXPECT_EQ(GAME_MANAGER::POLICE_LOAD, 1);
  EXPECT_EQ(prefs::get_int("PLAY_FIRST_TIME"), 1);
  EXPECT_TRUE(w->device().never_sleep());
  EXPECT_FLOAT_EQ(vk::AudioListener::volume, 0.4f);
  EXPECT_FALSE(shown("MENU_PHONE"));
}

// The start-up runs the resets other systems registered for their own flags.
TEST_F(SceneFixture, StartUpRunsTheResetsOtherSystemsRegistered) {
  BANDIT_UI_state::fill = 0.5f;
  WATER_CONTROL_state::WATER_FALIED = 1;
  MISSION_MANAGER_state::BUSY = MISSION_MANAGER_state::BUSY_NOW = 1;
  MINIGAME_ZONE_state::IN_DRIFT_ZONE = MINIGAME_ZONE_state::IN_RALLY_GAME = true;
  load(1);
  w->frames(1);
  EXPECT_EQ(BANDIT_UI_state::fill, 0);
  EXPECT_EQ(WATER_CONTROL_state::WATER_FALIED, 0);
  EXPECT_EQ(MISSION_MANAGER_state::BUSY + MISSION_MANAGER_state::BUSY_NOW, 0);
  EXPECT_FALSE(MINIGAME_ZONE_state::IN_DRIFT_ZONE || MINIGAME_ZONE_state::IN_RALLY_GAME);
}

}  // namespace
