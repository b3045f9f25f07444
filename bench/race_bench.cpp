// A championship race (scene 3, level 1) with N AI opponents: the level's three, and N - 3 more of
// the same prefab gridded behind them on the same route. Full car controller and AI driver, one
// 50 Hz physics step per frame; the player's car stands at the start and counts as a car.
//   build/bench/race_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// car_sim_s_per_cpu_s: car-seconds simulated per CPU second; us_per_car_step: CPU per car and step.
#include <benchmark/benchmark.h>

#include "events/RovakAICarController.h"
#include "events/TIMER.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "scene/GAME_MANAGER.h"

namespace {

constexpr float kStep = 0.02f;

// Extra opponents in rows of three behind the level's own, 8 m apart, 5 m between lanes.
void add_opponents(vk::Engine& engine, vk::GameObject& level, int count) {
  vk::GameObject* lead = level.find_child("OPPONENT_3");
  auto* route = level.find_child("ROUTE")->get_component<RovakAIWaypointsContainer>();
  const vk::Quat heading = lead->transform().rotation();
  const vk::Vec3 back = heading * vk::Vec3::forward() * -8.0f;
  const vk::Vec3 side = heading * vk::Vec3::right() * 5.0f;
  for (int i = 0; i < count; ++i) {
    const vk::Vec3 at = lead->transform().position() + back * float(1 + i / 3) + side * float(i % 3 - 1);
    vk::GameObject* car = engine.instantiate("EV_RACE_OPPONENT", at, heading, &level);
    auto* ai = car->get_component<RovakAICarController>();
    ai->waypointsContainer = route;
    ai->maximumSpeed = 75.0f + float(i % 15);
  }
}

void BM_Race(benchmark::State& state) {
  const int opponents = int(state.range(0));
  vk::Engine engine(VELKOR_SOURCE_DIR "/assets");
  vk::Random::seed(1);
  GAME_MANAGER::PARKOVKA_LEVEL_ID = 1;
  engine.load_scene_now(3);
  engine.step_frame(kStep);
  add_opponents(engine, *engine.find("LEVELS/LEVEL_1"), opponents - 3);
  if (auto* gm = engine.find_component<GAME_MANAGER>()) gm->CLOSE_SMS();
  for (int i = 0; i < 400; ++i) {  // past the countdown, every car under way
    if (GAME_MANAGER::start__race_timer > 3.5f) TIMER::race_start = 1;
    engine.step_frame(kStep);
  }
  for (auto _ : state) engine.step_frame(kStep);
  const double cars = opponents + 1;
  state.counters["car_sim_s_per_cpu_s"] = benchmark::Counter(cars * kStep, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["us_per_car_step"] =
      benchmark::Counter(cars * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Race)->Arg(3)->Arg(20)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
