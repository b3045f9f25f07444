// The real parking, drift and rally scenes: every level loads, shows only its own level object,
// has the car at its start and carries what its family needs to be finished.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "events/checkpoint.h"
#include "events/checkpoint1.h"
#include "events/checkpoint_control.h"
#include "events/finish_check.h"
#include "events/race_finish.h"
#include "harness/TestWorld.h"
#include "platform/core/Engine.h"
#include "scene/GAME_MANAGER.h"
#include "vehicle/RovakCarControllerV2.h"

namespace {

using GM = GAME_MANAGER;

struct Course {
  int scene;
  const char* name;
};

constexpr Course kCourses[] = {{2, "parking"}, {4, "drift"}, {6, "rally"}};

template <class T>
int count_in(vk::GameObject* o) {
  return static_cast<int>(o->get_components_in_children<T>().size());
}

class Courses : public ::testing::TestWithParam<Course> {
 protected:
  // Level `level` chosen in the menu, the scene loaded and its first frame run.
  void load(int level) {
    w.reset();  // one engine at a time
    w = std::make_unique<vkt::TestWorld>();
    GM::PARKOVKA_LEVEL_ID = level;
    GM::PARKOVKA_LEVEL_ID2 = level + 1;
    GM::PARKOVKA_MODE = GetParam().scene == 2;
    GM::DRIFT_MODE = GetParam().scene == 4;
    GM::RACING_MODE = GetParam().scene == 6;
    w->engine().load_scene_now(GetParam().scene);
    w->frames(1);
  }
  std::unique_ptr<vkt::TestWorld> w;
};

TEST_P(Courses, EveryLevelShowsItsOwnLayoutWithTheCarAtItsStart) {
  const int scene = GetParam().scene;
  for (int level = 1; level <= 36; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    load(level);
    vk::GameObject* levels = w->object("LEVELS");
    ASSERT_NE(levels, nullptr);
    ASSERT_EQ(levels->children().size(), 36u);
    int shown = 0;
    for (vk::GameObject* l : levels->children()) shown += l->active_self();
    EXPECT_EQ(shown, 1);
    vk::GameObject* mine = w->object("LEVELS/LEVEL_" + std::to_string(level));
    ASSERT_NE(mine, nullptr);
    EXPECT_TRUE(mine->active_self());

    auto* car = w->engine().find_component<RovakCarControllerV2>();
    ASSERT_NE(car, nullptr);
    // Parking and drift levels are laid out round one start; rally levels have their own marker.
    vk::Vec3 start{0, 0, 0};
    if (scene == 6) start = mine->find_child("START")->transform().position();
    const vk::Vec3 at = car->transform().position();
    EXPECT_NEAR(at.x, start.x, 0.5f);
    EXPECT_NEAR(at.z, start.z, 0.5f);

    if (scene == 2) {
      EXPECT_EQ(count_in<finish_check>(mine), 1);
    } else if (scene == 4) {
      EXPECT_GE(count_in<checkpoint1>(mine), 2);
    } else {
      const int gates = count_in<checkpoint_rally>(mine);
      EXPECT_GE(gates, 6);
      EXPECT_EQ(count_in<rally_finish>(mine), 1);
      auto* counter = w->engine().find_component<checkpoint_control>();
      ASSERT_NE(counter, nullptr);
      EXPECT_EQ(counter->ALL_CHECKOINTS, gates);
    }
  }
}

// The briefing, the thresholds of the chosen level and the clock of each family.
TEST_P(Courses, TheBriefingAndTheLevelsTargetsAreUp) {
  load(36);
  EXPECT_TRUE(w->object("DRIVING_UI/PHONE")->active_self());
  const int scene = GetParam().scene;
  EXPECT_EQ(GM::PARKOVKA_1_TIME_, scene == 2 ? 35 : scene == 4 ? 10000 : 70);
  EXPECT_EQ(GM::PARKOVKA_3_TIME_, scene == 2 ? 37 : scene == 4 ? 8000 : 80);
}

INSTANTIATE_TEST_SUITE_P(EventScenes, Courses, ::testing::ValuesIn(kCourses),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
