// The level buttons of the five event families on the real menu scene, and the level selectors
// of the event scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "events/LEVEL_ID.h"
#include "events/SLECT_PARKOVKA_LEVEL.h"
#include "events/TRACK_SELECT.h"
#include "harness/TestWorld.h"
#include "menu/MENU_MANAGER.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneBuilder.h"
#include "platform/services/ProfileStore.h"
#include "platform/ui/Button.h"
#include "scene/GAME_MANAGER.h"

namespace {

class LevelButtons : public ::testing::Test {
 protected:
  vkt::TestWorld w;
  void SetUp() override {
    w.engine().load_scene_now(0);
    w.frames(2);
  }
  // Shows a family's window and its group panel, as the tabs do, and starts the buttons.
  LevelButton& level(const std::string& family, int n) {
    // Twelve levels to a panel: level 12 gives 11 / 12 + 1 = 1, level 13 gives 2 and level 36
    // gives 3.
    const int group = (n - 1) / 12 + 1;
    w.object("UI/" + family + "_WIN")->set_active(true);
    w.object("UI/" + family + "_WIN/" + family + "_" + std::to_string(group) + "_LEVELS")->set_active(true);
    w.frames(1);
    auto* o = w.object("UI/" + family + "_WIN/" + family + "_" + std::to_string(group) + "_LEVELS/LEVEL_" +
                       std::to_string(n));
    return *o->get_component<LevelButton>();
  }
  vk::Color tint(LevelButton& b) { return b.get_component<vk::Image>()->color; }
};

}  // namespace

TEST_F(LevelButtons, FreshProfileOpensTheFirstLevelOfEachPageWithoutBadges) {
  for (const char* family : {"PARKOVKA", "RACING", "DRIFT", "DRAG", "RALLY"}) {
    for (int n = 1; n <= 36; ++n) {
      LevelButton& b = level(family, n);
      // These are the first levels of the three panels of twelve.
      const bool open = n == 1 || n == 13 || n == 25;
      EXPECT_EQ(b.CLOSED, open ? 0 : 1) << family << n;
      EXPECT_EQ(tint(b), open ? LevelButton::kOpenTint : LevelButton::kClosedTint) << family << n;
      // With no place stored the badge is made fully transparent, so the test looks at its alpha.
      EXPECT_EQ(b.MESTO_IMG->color.a, 0) << family << n;
    }
  }
}

TEST_F(LevelButtons, ClosedLevelOnlySounds) {
  LevelButton& b = level("PARKOVKA", 2);
  // Starts from 0 so that a click which wrongly chose the level would show as 2.
  GAME_MANAGER::PARKOVKA_LEVEL_ID = 0;
  b.get_component<vk::Button>()->click();
  EXPECT_EQ(GAME_MANAGER::PARKOVKA_LEVEL_ID, 0);
  EXPECT_EQ(GAME_MANAGER::PARKOVKA_MODE, 0);
  EXPECT_EQ(MENU_MANAGER::loading___, 0);
  EXPECT_FALSE(w.engine().scene_load_pending());
}

TEST_F(LevelButtons, OpenParkingLevel7WithPlace2SetsFlagsAndLoadsScene2) {
  // These keys must be written before level() starts the button, which takes its open state and
  // badge from them. The marker keeps the first-visit seeding from closing level 7 again.
  w.profile().set_int("_FIRST_1", 1);  // seeded on an earlier visit
  w.profile().set_int("LEVEL7", 0);
  w.profile().set_int("PLACE7", 2);
  LevelButton& b = level("PARKOVKA", 7);
  EXPECT_EQ(b.MESTO_IMG->sprite.name, "MESTO2");
  EXPECT_EQ(b.MESTO_IMG->color, vk::Color::white());
  b.get_component<vk::Button>()->click();
  EXPECT_EQ(GAME_MANAGER::PARKOVKA_LEVEL_ID, 7);
  // The second id is the level after the chosen one.
  EXPECT_EQ(GAME_MANAGER::PARKOVKA_LEVEL_ID2, 8);
  EXPECT_EQ(GAME_MANAGER::PARKOVKA_MESTO_ID, 2);
  EXPECT_EQ(GAME_MANAGER::PARKOVKA_MODE, 1);
  EXPECT_EQ(MENU_MANAGER::loading___, 1);
  // The click only asks for the scene; the load itself happens in the next frame.
  w.frames(1);
  EXPECT_EQ(w.engine().scene_index(), 2);
}

TEST_F(LevelButtons, DragSetsParkingFlagAndAMissingSceneEndsInAClearError) {
  level("DRAG", 1).get_component<vk::Button>()->click();
  EXPECT_EQ(GAME_MANAGER::PARKOVKA_MODE, 1);
  EXPECT_EQ(GAME_MANAGER::RACING_MODE, 0);
  // Both outcomes pass: scene 5 loads, or the engine throws a SceneError whose text names scene 5.
  // Another scene index or an error without that text fails.
  try {
    w.frames(1);
    EXPECT_EQ(w.engine().scene_index(), 5) << "the drag scene loaded";
  } catch (const vk::SceneError& e) {
    EXPECT_NE(std::string(e.what()).find("scene 5"), std::string::npos) << e.what();
  }
}

TEST_F(LevelButtons, RallyDrawsSunOrRainWithEqualChance) {
  // Level 13 is open on a fresh profile, so it can be chosen without preparing any keys.
  LevelButton& rally = level("RALLY", 13);
  int rainy = 0;
  for (int i = 0; i < 400; ++i) {
    // Called directly, with no frame between the draws, so a requested scene load cannot take the
    // button away during the loop.
    rally.SELECT_LEVEL();
    // Values 1 and 2 of hh mean weather 2, and the others weather 1.
    EXPECT_EQ(MENU_MANAGER::WEATHER, rally.hh == 1 || rally.hh == 2 ? 2 : 1);
    rainy += MENU_MANAGER::WEATHER == 2;
  }
  // An even chance gives 200 of 400 with a standard deviation of 10, so the limits lie five
  // deviations out and a chance failure is very unlikely.
  EXPECT_GT(rainy, 150);
  EXPECT_LT(rainy, 250);
  EXPECT_EQ(GAME_MANAGER::RACING_MODE, 1);
  EXPECT_EQ(GAME_MANAGER::PARKOVKA_MODE, 0);
}

TEST_F(LevelButtons, SelectionScreenPlaysARandomTrackOfItsListEachTimeItIsShown) {
  vk::GameObject* window = w.object("UI/DRIFT_WIN");
  std::set<std::string> heard;
  for (int i = 0; i < 20; ++i) {
    window->set_active(true);
    const auto& clips = window->get_component<TRACK_SELECT>()->CLIPS;
    auto* source = window->get_component<vk::AudioSource>();
    EXPECT_TRUE(source->is_playing());
    EXPECT_NE(std::find(clips.begin(), clips.end(), source->clip), clips.end()) << source->clip.name;
    heard.insert(source->clip.name);
    // Hiding the window makes the next round show it anew, which is what draws another track.
    window->set_active(false);
  }
  // If both tracks are equally likely, 20 draws miss one of them about once in 500,000 runs.
  EXPECT_EQ(heard.size(), 2u) << "both tracks of the list come up";
}

TEST(LevelSelector, ShowsOnlyTheChosenLevelAndSurvivesABadOne) {
  // Level 7 exists, while 40 is past the 36 in the list; for 40 the comparison below is false for
  // every n, so all levels must stay hidden.
  for (int chosen : {7, 40}) {
    vkt::TestWorld w;
    // Set after the world is built, because a new world starts with fresh class-wide state.
    GAME_MANAGER::PARKOVKA_LEVEL_ID = chosen;
    std::vector<vk::GameObject*> levels;
    for (int n = 1; n <= 36; ++n) {
      levels.push_back(w.engine().create_object("LEVEL" + std::to_string(n)));
      levels.back()->set_active(false);
    }
    auto* selector = w.engine().create_object("SELECT");
    // Kept inactive until LEVELS is filled, so the selector does not start with an empty list.
    selector->set_active(false);
    auto* c = selector->add_component<SLECT_PARKOVKA_LEVEL>();
    for (auto* l : levels) c->LEVELS.emplace_back(l);
    selector->set_active(true);
    for (int n = 1; n <= 36; ++n) EXPECT_EQ(levels[n - 1]->active_self(), n == chosen) << chosen << " " << n;
  }
}
