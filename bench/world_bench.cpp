// What a 4 km world costs the engine: reading its height map, expanding scatters of trees (with
// and without trunk colliders), shape queries and a physics step among them, pooled against
// made-and-removed prefab instances, and the per-view culling of scattered copies.
//   build/bench/world_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/AssetDb.h"
#include "platform/core/Engine.h"
#include "platform/core/HeightField.h"
#include "platform/core/PrefabPool.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/InstancedRenderer.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kSamples = 1001;  // 4 km at 4 m
constexpr float kSize = 4000;

// An asset folder of its own: a rolling 4 km height map, a tree with a trunk collider, a crate.
struct Assets {
  fs::path dir = fs::temp_directory_path() / ("velkor_world_bench_" + std::to_string(getpid()));
  Assets() {
    fs::create_directories(dir / "terrain");
    fs::create_directories(dir / "prefabs");
    fs::create_directories(dir / "scenes");
    std::ofstream map(dir / "terrain/world.r16", std::ios::binary);
    for (int j = 0; j < kSamples; ++j)
      for (int i = 0; i < kSamples; ++i) {
        auto v = std::uint16_t(32768 + 20000 * std::sin(i * 0.02) * std::cos(j * 0.015));
        map.put(char(v & 0xff)).put(char(v >> 8));
      }
    std::ofstream(dir / "world.json") << json{
        {"materials", {{"BARK", {{"color", "#553311"}}}, {"LEAVES", {{"color", "#227722"}}}}},
        {"meshes",
         {{"WORLD",
           {{"heightfield", {{"size", {kSize, kSize}}, {"file", "terrain/world.r16"}, {"range", {0, 60}}}}}}}}};
    std::ofstream(dir / "prefabs/TREE.json") << json{
        {"components",
         {{{"type", "MeshRenderer"}, {"fields", {{"mesh", "cylinder"}, {"material", "BARK"}}}},
          {{"type", "CapsuleCollider"}, {"fields", {{"radius", 0.3}, {"height", 4}, {"center", {0, 2, 0}}}}}}},
        {"children",
         {{{"name", "Crown"},
           {"position", {0, 4, 0}},
           {"components", {{{"type", "MeshRenderer"}, {"fields", {{"mesh", "sphere"}, {"material", "LEAVES"}}}}}}}}}};
    std::ofstream(dir / "prefabs/CRATE.json") << json{
        {"components",
         {{{"type", "MeshRenderer"}, {"fields", {{"mesh", "box"}, {"material", "BARK"}}}},
          {{"type", "BoxCollider"}}}}};
  }
  ~Assets() { fs::remove_all(dir); }

  // Scene 1: the ground, a camera over it, and trees scattered over 1 km around the middle.
  void forest(int trees, bool colliders) const {
    json scene = {{"objects",
                   {{{"name", "Ground"},
                     {"components",
                      {{{"type", "Terrain"}, {"fields", {{"terrain", "WORLD"}}}},
                       {{"type", "TerrainCollider"}, {"fields", {{"terrain", "WORLD"}}}}}}},
                    {{"name", "Cam"},
                     {"tag", "MainCamera"},
                     {"position", {2000, 40, 1400}},
                     {"components", {{{"type", "Camera"}, {"fields", {{"far", 1500}}}}}}},
                    {{"name", "Forest"},
                     {"position", {2000, 0, 2000}},
                     {"components",
                      {{{"type", "Scatter"},
                        {"fields",
                         {{"prefab", "TREE"},
                          {"seed", 1},
                          {"count", trees},
                          {"area", {1000, 1000}},
                          {"ground", "Ground"},
                          {"colliders", colliders},
                          {"max_draw_distance", 600}}}}}}}}}};
    std::ofstream(dir / "scenes/1_world.json") << scene.dump();
  }
};

const Assets& assets() {
  static Assets a;
  return a;
}

void BM_ReadHeightMap(benchmark::State& state) {
  for (auto _ : state) {
    vk::AssetDb db(assets().dir);
    benchmark::DoNotOptimize(db.height_field("WORLD")->max_height());
  }
}
BENCHMARK(BM_ReadHeightMap)->Unit(benchmark::kMillisecond);

// Loading the scene again and its first physics step (which builds the colliders in Bullet): the
// height map is read once per run (the database keeps it), so this is the previous scene's
// teardown, the scatter's expansion and the objects it makes.
void BM_LoadForest(benchmark::State& state) {
  assets().forest(int(state.range(0)), state.range(1) != 0);
  vk::Engine engine(assets().dir);
  engine.load_scene_now(1);
  for (auto _ : state) {
    engine.load_scene_now(1);
    engine.run_frames(1, 0.02f);
  }
  state.counters["objects"] = double(engine.object_count());
}
BENCHMARK(BM_LoadForest)->Args({1000, 1})->Args({10000, 1})->Args({10000, 0})->Unit(benchmark::kMillisecond);

struct Forest {
  vk::Engine engine{assets().dir};
  Forest() {
    assets().forest(10000, true);
    engine.load_scene_now(1);
    engine.run_frames(2, 0.02f);
  }
};

void BM_QueriesAmongTrees(benchmark::State& state) {
  Forest f;
  const vk::Vec3 at{2000, 30, 2000};
  int kind = int(state.range(0));
  size_t found = 0;
  for (auto _ : state) {
    vk::RaycastHit hit;
    switch (kind) {
      case 0: found += vk::Physics::overlap_sphere(at, 5).size(); break;
      case 1: found += vk::Physics::overlap_sphere(at, 30).size(); break;
      case 2: found += vk::Physics::overlap_box(at, {10, 20, 10}).size(); break;
      case 3: found += vk::Physics::sphere_cast(at, 1, {1, -0.3f, 0}, &hit, 50); break;
      default: found += vk::Physics::raycast(at, {1, -0.3f, 0}, &hit, 50); break;
    }
  }
  benchmark::DoNotOptimize(found);
  static const char* names[] = {"overlap sphere r 5", "overlap sphere r 30", "overlap box 20x40x20",
                                "sphere cast 50 m", "ray cast 50 m"};
  state.SetLabel(names[kind]);
}
BENCHMARK(BM_QueriesAmongTrees)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepAmongTrees(benchmark::State& state) {
  Forest f;
  for (auto _ : state) f.engine.run_frames(1, 0.02f);
}
BENCHMARK(BM_PhysicsStepAmongTrees)->Unit(benchmark::kMicrosecond);

// What the painter asks every frame: which copies of each cell the camera sees.
void BM_VisibleCopies(benchmark::State& state) {
  Forest f;
  vk::Camera* cam = vk::Camera::main();
  std::vector<vk::InstancedRenderer*> cells = f.engine.find_components<vk::InstancedRenderer>();
  std::vector<int> seen;
  size_t drawn = 0;
  for (auto _ : state) {
    drawn = 0;
    vk::Frustum view = cam->frustum();
    vk::Vec3 eye = cam->transform().position();
    for (vk::InstancedRenderer* r : cells) {
      std::optional<vk::Sphere> b = r->world_bounds();
      if (!b || !view.sees(*b) || !r->within_draw_distance(*b, eye)) continue;
      r->visible_instances(view, eye, seen);
      drawn += seen.size();
    }
  }
  state.counters["copies drawn"] = double(drawn);
}
BENCHMARK(BM_VisibleCopies)->Unit(benchmark::kMicrosecond);

// A crate made and removed against one taken from and given back to the pool.
void BM_CrateMadeAndRemoved(benchmark::State& state) {
  vk::Engine engine(assets().dir);
  for (auto _ : state) {
    engine.destroy(engine.instantiate("CRATE", {0, 1, 0}, vk::Quat::identity()));
    engine.run_frames(1, 0.02f);
  }
}
BENCHMARK(BM_CrateMadeAndRemoved)->Unit(benchmark::kMicrosecond);

void BM_CratePooled(benchmark::State& state) {
  vk::Engine engine(assets().dir);
  vk::PrefabPool& pool = vk::PrefabPool::get();
  for (auto _ : state) {
    pool.give_back(pool.take("CRATE", {0, 1, 0}, vk::Quat::identity()));
    engine.run_frames(1, 0.02f);
  }
}
BENCHMARK(BM_CratePooled)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
