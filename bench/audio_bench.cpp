// What composing our own music costs: one second of a song of each genre, at the mixer's rate.
// Real time needs it well under a second of one core.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/audio/Song.h"

namespace {

void BM_SongSecond(benchmark::State& state) {
  auto genre = vk::Genre(state.range(0));
  vk::Song song(genre, 1, 180, 48000);
  std::vector<float> out(48000 * 2);
  double at = 10;
  for (auto _ : state) {
    song.seek(at);
    song.render(out.data(), 48000);
    benchmark::DoNotOptimize(out.data());
    at += 1;
  }
}
BENCHMARK(BM_SongSecond)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
