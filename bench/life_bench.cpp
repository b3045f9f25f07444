// The living free-ride world: a frame of map 0 with traffic cars driving their loop around the
// player (the car driving, one physics step per frame), so the cost of one traffic car per step
// is the difference over the count.
//   build/bench/life_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/PrefabPool.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/Services.h"
#include "profile/Prefs.h"
#include "world/AI_Traffic_Car_PRO.h"

namespace {

constexpr float kStep = 0.02f;

struct Profile {
  vk::ProfileStore store{""};
  Profile() {
    vk::services() = vk::Services{&store, nullptr, nullptr};
    prefs::set_int("MAP", 0);
    prefs::set_int("STORY", 0);
  }
  ~Profile() { vk::services() = vk::Services{}; }
};

// `count` traffic cars on both lanes of the loop, 16 m apart, starting at the player car's spot.
void place_traffic(vk::Engine& engine, int count) {
  const char* models[] = {"SALOON", "VAN", "BUS", "LORRY"};
  vk::GameObject* player = engine.find("PLAYER_CAR");
  for (int lane = 0; lane < 2; ++lane) {
    vk::GameObject* route = engine.find(lane ? "WAYpoints_INVER" : "WAYpoints");
    const auto& wps = route->children();
    size_t start = 0;
    for (size_t i = 0; i < wps.size(); ++i)
      if (vk::distance(wps[i]->transform().position(), player->transform().position()) <
          vk::distance(wps[start]->transform().position(), player->transform().position()))
        start = i;
    for (int k = lane; k < count; k += 2) {
      const size_t i = (start + size_t(k / 2) + 2) % wps.size(), j = (i + 1) % wps.size();
      const vk::Vec3 a = wps[i]->transform().position(), b = wps[j]->transform().position();
      const float yaw = std::atan2(b.x - a.x, b.z - a.z) * 180 / 3.14159265f;
      std::string name = std::string("TRAFFIC_") + models[k % 4] + (lane ? "_INVER" : "");
      vk::GameObject* car = vk::PrefabPool::get().take(name, a + vk::Vec3{0, 1, 0}, vk::Quat::euler(0, yaw, 0));
      car->get_component<AI_Traffic_Car_PRO>()->currentWaypoint = int(j) + 1;
    }
  }
}

void BM_FreeRideFrameWithTraffic(benchmark::State& state) {
  Profile profile;
  vk::Engine engine(VELKOR_SOURCE_DIR "/assets");
  vk::Random::seed(1);
  engine.load_scene_now(1);
  engine.step_frame(kStep);
  place_traffic(engine, int(state.range(0)));
  // The player waits (the cars drive off; in 20 s they stay within the 250 m that keeps them).
  for (int i = 0; i < 100; ++i) engine.step_frame(kStep);
  for (auto _ : state) engine.step_frame(kStep);
  state.counters["cars"] = double(AI_Traffic_Car_PRO::live().size());
}
BENCHMARK(BM_FreeRideFrameWithTraffic)->Arg(0)->Arg(20)->Iterations(900)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
