// A race replayed with the same seed runs exactly as before: the same finishing order, the same
// times and bit-identical final poses. Championship level 1, its three opponents driving alone. The
// values are printed so that two builds (before and after an engine change) can be compared.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "events/AIRacer.h"
#include "events/TIMER.h"
#include "harness/TestWorld.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "scene/GAME_MANAGER.h"

namespace {

struct Finish {
  std::string name;
  float time;
  bool operator==(const Finish&) const = default;
};

struct Replay {
  std::vector<Finish> order;  // by finishing time
  std::uint64_t poses = 0;    // digest of every opponent's final position and rotation
};

std::uint64_t mix(std::uint64_t h, float v) { return (h ^ std::bit_cast<std::uint32_t>(v)) * 1099511628211ull; }

Replay race(std::uint64_t seed) {
  vkt::TestWorld w(vkt::WorldOptions{.seed = seed});
  GAME_MANAGER::PARKOVKA_LEVEL_ID = 1;
  w.engine().load_scene_now(3);
  w.frames(2, vk::Time::kFixedDelta);
  std::vector<AIRacer*> racers = w.object("LEVELS/LEVEL_1")->get_components_in_children<AIRacer>();
  EXPECT_EQ(racers.size(), 3u);
  w.engine().find_component<GAME_MANAGER>()->CLOSE_SMS();
  Replay r;
  while (r.order.size() < racers.size() && TIMER::sec < 300) {
    if (GAME_MANAGER::start__race_timer > 3.5f) TIMER::race_start = 1;
    w.frames(1, vk::Time::kFixedDelta);
    for (AIRacer* a : racers)
      if (a->lap >= 1 && std::none_of(r.order.begin(), r.order.end(),
                                      [&](const Finish& f) { return f.name == a->game_object().name; }))
        r.order.push_back({a->game_object().name, TIMER::sec});
  }
  r.poses = 14695981039346656037ull;
  for (AIRacer* a : racers) {
    const vk::Vec3 p = a->transform().position();
    const vk::Quat q = a->transform().rotation();
    for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) r.poses = mix(r.poses, v);
  }
  return r;
}

TEST(RaceReplay, SameSeedGivesTheSameOrderTimesAndPoses) {
  const Replay first = race(7);
  ASSERT_EQ(first.order.size(), 3u) << "every opponent finishes its lap";
  for (const Finish& f : first.order) std::printf("%s %.4f s\n", f.name.c_str(), f.time);
  std::printf("poses %016llx\n", static_cast<unsigned long long>(first.poses));
  const Replay again = race(7);
  EXPECT_EQ(again.order, first.order);
  EXPECT_EQ(again.poses, first.poses);
}

}  // namespace
