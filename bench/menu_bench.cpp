// Loading the menu scene, headless: the whole scene 0 built and created, first frame included.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/services/DesktopDevice.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/Services.h"

static void BM_MenuSceneLoad(benchmark::State& state) {
  vk::ProfileStore profile{std::filesystem::path{}};
  vk::LocalGameServices games(profile, false);
  vk::DesktopDevice device(false, true);
  vk::services() = vk::Services{&profile, &games, &device};
  vk::Engine engine(std::filesystem::path(VELKOR_SOURCE_DIR) / "assets");
  for (auto _ : state) {
    engine.load_scene_now(0);
    engine.step_frame(1.0f / 60.0f);
  }
  vk::services() = vk::Services{};
}
BENCHMARK(BM_MenuSceneLoad)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
