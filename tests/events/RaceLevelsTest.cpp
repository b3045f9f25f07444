// Every level of the championship and drag scenes loads from the scene flags, shows exactly one
// level object and its opponents drive their route by themselves, within 1.5 times the level's
// third-place time. The AI runs alone: the test starts the event clock the player's first move
// would start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "events/AIRacer.h"
#include "events/EventLevels.h"
#include "events/TIMER.h"
#include "events/TIMER3.h"
#include "harness/TestWorld.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "scene/GAME_MANAGER.h"
#include "velkor/ids.h"

namespace {

using events::Event;

struct Level {
  Event event;
  int scene;
  int level;
};

std::vector<Level> sample() {
  // All 72 take a few minutes headless; VELKOR_ALL_LEVELS=1 runs them, otherwise a spread.
  const bool all = std::getenv("VELKOR_ALL_LEVELS") != nullptr;
  std::vector<Level> out;
  for (int n = 1; n <= 36; ++n)
    if (all || n == 1 || n == 2 || n % 7 == 0 || n == 36) {
      out.push_back({Event::Championship, scenes::kChampionship, n});
      out.push_back({Event::Drag, scenes::kDrag, n});
    }
  return out;
}

class RaceLevels : public ::testing::TestWithParam<Level> {};

TEST_P(RaceLevels, LoadsOneLevelAndItsOpponentsFinishTheirRoute) {
  const Level p = GetParam();
  vkt::TestWorld w;
  GAME_MANAGER::PARKOVKA_LEVEL_ID = p.level;
  GAME_MANAGER::PARKOVKA_LEVEL_ID2 = p.level + 1;
  w.engine().load_scene_now(p.scene);
  w.frames(2, vk::Time::kFixedDelta);
  vk::GameObject* levels = w.object("LEVELS");
  ASSERT_NE(levels, nullptr);
  int active = 0;
  vk::GameObject* shown = nullptr;
  for (vk::GameObject* l : levels->children())
    if (l->active_self()) ++active, shown = l;
  ASSERT_EQ(active, 1);
  EXPECT_EQ(shown->name, "LEVEL_" + std::to_string(p.level));
  const auto t = events::thresholds(p.event, p.level);
  ASSERT_TRUE(t);
  EXPECT_EQ(GAME_MANAGER::PARKOVKA_3_TIME_, t->t3);

  std::vector<AIRacer*> racers = shown->get_components_in_children<AIRacer>();
  ASSERT_FALSE(racers.empty());
  auto* gm = w.engine().find_component<GAME_MANAGER>();
  ASSERT_NE(gm, nullptr);
  gm->CLOSE_SMS();
  const float limit = 1.5f * float(t->t3);
  bool done = false;
  while (!done && (p.event == Event::Drag ? TIMER3::sec : TIMER::sec) < limit) {
    if (GAME_MANAGER::start__race_timer > 3.5f) TIMER::race_start = 1;
    w.frames(25, vk::Time::kFixedDelta);
    done = true;
    for (AIRacer* a : racers) done = done && a->lap >= 1;
  }
  const float took = p.event == Event::Drag ? TIMER3::sec : TIMER::sec;
  for (AIRacer* a : racers)
    EXPECT_GE(a->lap, 1) << a->game_object().name << " passed " << a->totalWaypointPassed << " in " << took;
  std::printf("level %d of scene %d: opponents round in %.1f s (third place %d s)\n", p.level, p.scene, took,
              t->t3);
}

INSTANTIATE_TEST_SUITE_P(Events, RaceLevels, ::testing::ValuesIn(sample()), [](const auto& info) {
  return std::string(info.param.event == Event::Drag ? "Drag" : "Championship") +
         std::to_string(info.param.level);
});

}  // namespace
