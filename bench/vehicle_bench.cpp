// Frame and physics cost of the car in the free-ride sandbox (scene 1), one physics step per frame:
// the player car alone, and the player car with 20 AI-marked cars driving circles around it.
//   build/bench/vehicle_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "vehicle/RovakCarControllerV2.h"

namespace {

constexpr float kStep = 0.02f;

void BM_SandboxCars(benchmark::State& state) {
  const int ai_cars = int(state.range(0));
  vk::Engine engine(VELKOR_SOURCE_DIR "/assets");
  vk::Random::seed(1);
  engine.load_scene_now(1);
  std::vector<RovakCarControllerV2*> ai;
  for (int i = 0; i < ai_cars; ++i) {
    const vk::Vec3 p{500.0f + 40.0f * float(i % 5), 20.1f, 440.0f + 30.0f * float(i / 5)};
    vk::GameObject* car = engine.instantiate("PLAYER_CAR", p, vk::Quat::euler(0, 90, 0));
    car->tag = "AI";
    auto* c = car->get_component<RovakCarControllerV2>();
    c->AIController = true;  // no AI driver yet: the bench drives it
    ai.push_back(c);
  }
  for (int i = 0; i < 200; ++i) {  // engines started, cars rolling
    for (auto* c : ai) c->gasInput = 0.5f, c->steerInput = 0.4f;
    engine.step_frame(kStep);
  }
  for (auto _ : state) {
    for (auto* c : ai) c->gasInput = 0.5f, c->steerInput = 0.4f;
    engine.step_frame(kStep);
  }
  state.counters["us_per_car_step"] =
      benchmark::Counter(double(ai_cars + 1) * 1e-6,
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_SandboxCars)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
