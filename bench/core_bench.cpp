// Core costs: hook dispatch over many live components, lookups by type, and loading a large
// scene file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <utility>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneBuilder.h"

namespace {

// The hooks only increment a counter, so the time measured is mostly that of reaching them. The
// names passed to the visitor are the keys that big_scene writes into its JSON.
class Ticker : public vk::Component {
  VK_COMPONENT(Ticker)
  int ticks = 0;
  float rate = 1;
  vk::Ref<vk::GameObject> other;
  void fields(vk::FieldVisitor& v) override {
    v("rate", rate);
    v("other", other);
  }
  void on_update() override { ++ticks; }
  void on_late_update() override { ++ticks; }
};
VK_REGISTER(Ticker);

// One frame calls on_update and on_late_update of every component: items are hook calls.
void BM_HookDispatch(benchmark::State& state) {
  vk::Engine e;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) e.create_object("o")->add_component<Ticker>();
  // One frame runs before the timed loop, so work done only in the first frame stays out of the
  // figure.
  e.step_frame(1.0f / 60);
  for (auto _ : state) e.step_frame(1.0f / 60);
  // With 10000 objects, each iteration counts 10000 * 2 = 20000 items.
  state.SetItemsProcessed(state.iterations() * n * 2);
}
BENCHMARK(BM_HookDispatch)->Arg(10000);

// Lookups by type among 10,000 live components of 50 kinds, as a frame makes them (the camera's
// listener, the lights, the canvases): one that exists once, created last; all 200 of one kind.
template <int I>
class Kind : public vk::Component {
  VK_COMPONENT(Kind)
};

template <int... I>
void add_kinds(vk::GameObject& o, std::integer_sequence<int, I...>) {
  (o.add_component<Kind<I>>(), ...);
}

void BM_FindComponent(benchmark::State& state) {
  vk::Engine e;
  for (int i = 0; i < 200; ++i) add_kinds(*e.create_object("o"), std::make_integer_sequence<int, 49>{});
  for (int i = 0; i < 200; ++i) e.create_object("f")->add_component<Ticker>();
  e.create_object("one")->add_component<Kind<49>>();
  e.step_frame(1.0f / 60);
  size_t found = 0;
  for (auto _ : state) {
    found += e.find_component<Kind<49>>() != nullptr;
    found += e.find_components<Ticker>().size();
  }
  benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_FindComponent)->Unit(benchmark::kMicrosecond);

std::filesystem::path big_scene(int objects) {
  auto dir = std::filesystem::temp_directory_path() / "velkor-bench-assets";
  std::filesystem::create_directories(dir / "scenes");
  nlohmann::json roots = nlohmann::json::array();
  // Each root brings nine children, so 5000 objects become 500 roots and 4500 children. A count
  // that is not a multiple of ten is rounded down.
  for (int i = 0; i < objects / 10; ++i) {
    nlohmann::json children = nlohmann::json::array();
    for (int k = 0; k < 9; ++k)
      children.push_back({{"name", "c" + std::to_string(k)},
                          {"position", {k, 0, 0}},
                          {"components", {{{"type", "Ticker"}, {"fields", {{"rate", k}, {"other", "./.."}}}}}}});
    roots.push_back({{"name", "r" + std::to_string(i)}, {"position", {i, 0, 0}}, {"children", children}});
  }
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the caller loads it.
  std::ofstream(dir / "scenes" / "0_big.json") << nlohmann::json{{"objects", roots}}.dump();
  return dir;
}

void BM_LoadScene5000(benchmark::State& state) {
  auto dir = big_scene(5000);
  vk::Engine e(dir);
  for (auto _ : state) e.load_scene_now(0);
  state.counters["objects"] = static_cast<double>(e.object_count());
}
BENCHMARK(BM_LoadScene5000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
