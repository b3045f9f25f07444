// Frame cost of a championship level (scene 3, level 1) with its three AI opponents racing round
// the circuit, one physics step per frame (frame and physics together); and the time to load that
// scene, which holds all 36 levels, into a fresh engine.
//   build/bench/events_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <memory>

#include "events/TIMER.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "scene/GAME_MANAGER.h"

namespace {

constexpr float kStep = 0.02f;

void BM_ChampionshipLevel(benchmark::State& state) {
  vk::Engine engine(VELKOR_SOURCE_DIR "/assets");
  vk::Random::seed(1);
  GAME_MANAGER::PARKOVKA_LEVEL_ID = int(state.range(0));
  engine.load_scene_now(3);
  engine.step_frame(kStep);
  if (auto* gm = engine.find_component<GAME_MANAGER>()) gm->CLOSE_SMS();
  for (int i = 0; i < 400; ++i) {  // past the countdown, opponents under way
    if (GAME_MANAGER::start__race_timer > 3.5f) TIMER::race_start = 1;
    engine.step_frame(kStep);
  }
  for (auto _ : state) engine.step_frame(kStep);
}
BENCHMARK(BM_ChampionshipLevel)->Arg(1)->Arg(36)->Unit(benchmark::kMillisecond);

void BM_ChampionshipSceneLoad(benchmark::State& state) {
  GAME_MANAGER::PARKOVKA_LEVEL_ID = 1;
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<vk::Engine>(VELKOR_SOURCE_DIR "/assets");
    state.ResumeTiming();
    engine->load_scene_now(3);
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ChampionshipSceneLoad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
