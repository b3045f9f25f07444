// The free-ride world: loading scene 1 for each map into an engine whose catalogue is already read,
// and the cost of a frame without traffic (the car driving, one physics step per frame).
//   build/bench/freeride_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/Services.h"
#include "profile/Prefs.h"

namespace {

constexpr float kStep = 0.02f;

// An in-memory profile on the given map, story off.
struct Profile {
  vk::ProfileStore store{""};
  explicit Profile(int map) {
    vk::services() = vk::Services{&store, nullptr, nullptr};
    prefs::set_int("MAP", map);
    prefs::set_int("STORY", 0);
  }
  ~Profile() { vk::services() = vk::Services{}; }
};

void BM_FreeRideLoad(benchmark::State& state) {
  const int map = int(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    Profile profile(map);
    auto engine = std::make_unique<vk::Engine>(VELKOR_SOURCE_DIR "/assets");
    state.ResumeTiming();
    engine->load_scene_now(1);
    engine->step_frame(kStep);  // the removals of the map set-up happen at the end of a frame
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FreeRideLoad)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_FreeRideFrame(benchmark::State& state) {
  Profile profile(int(state.range(0)));
  vk::Engine engine(VELKOR_SOURCE_DIR "/assets");
  vk::Random::seed(1);
  engine.load_scene_now(1);
  engine.service<vk::Input>().set_axis("Vertical", 0.7f);
  for (int i = 0; i < 200; ++i) engine.step_frame(kStep);
  for (auto _ : state) engine.step_frame(kStep);
}
BENCHMARK(BM_FreeRideFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
