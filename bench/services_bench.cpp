// Profile save cost: the game saves at level ends, style choices and menu exits, on the main thread.
//   build/bench/services_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/services/ProfileStore.h"

namespace {

// A real file in /tmp with a profile of 1000 keys, of which `range(0)` change before each save.
void BM_SaveChangedKeys(benchmark::State& state) {
  char name[] = "/tmp/velkor-bench-XXXXXX";
  const std::filesystem::path dir = mkdtemp(name);
  {
    vk::ProfileStore store(dir / "profile.db");
    for (int i = 0; i < 1000; ++i) store.set_int("KEY" + std::to_string(i), 0);
    store.save();
    const int changed = static_cast<int>(state.range(0));
    int generation = 0;
    for (auto _ : state) {
      state.PauseTiming();
      ++generation;
      for (int i = 0; i < changed; ++i) {
        if (i % 2)
          store.set_float("KEY" + std::to_string(i), generation + 0.5f);
        else
          store.set_int("KEY" + std::to_string(i), generation);
      }
      state.ResumeTiming();
      if (!store.save()) state.SkipWithError("save failed");
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveChangedKeys)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
