// The living free-ride world, one physics step per frame on map 0: traffic cars driving their
// loop around the waiting player car (the cost of one traffic car per step is the difference over
// the count), a police chase among 20 traffic cars, a town square's walkers, and a frame's lookups
// by type.
//   build/bench/life_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/PrefabPool.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Terrain.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/Services.h"
#include "platform/ui/Canvas.h"
#include "profile/Prefs.h"
#include "state/GAME_MANAGER_state.h"
#include "state/POLICE_UI_state.h"
#include "world/WanderBehavior.h"
#include "world/AI_Traffic_Car_PRO.h"

namespace {

constexpr float kStep = 0.02f;

struct Profile {
  vk::ProfileStore store{""};
  explicit Profile(bool living = false) {
    vk::services() = vk::Services{&store, nullptr, nullptr};
    prefs::set_int("MAP", 0);
    prefs::set_int("STORY", 0);
    prefs::set_int("POLICE", living ? 1 : 0);
    prefs::set_int("ANIMALS", living ? 1 : 0);
  }
  ~Profile() { vk::services() = vk::Services{}; }
};

// The world scene, seeded, after its first frame.
void load_world(vk::Engine& engine) {
  vk::Random::seed(1);
  engine.load_scene_now(1);
  engine.step_frame(kStep);
}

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
  load_world(engine);
  place_traffic(engine, int(state.range(0)));
  // The player waits (the cars drive off; in 20 s they stay within the 250 m that keeps them).
  for (int i = 0; i < 100; ++i) engine.step_frame(kStep);
  for (auto _ : state) engine.step_frame(kStep);
  state.counters["cars"] = double(AI_Traffic_Car_PRO::live().size());
}
BENCHMARK(BM_FreeRideFrameWithTraffic)->Arg(0)->Arg(20)->Iterations(900)->Unit(benchmark::kMicrosecond);

// Puts the player car at rest at `at`, facing `yaw`.
void put_player(vk::Engine& engine, vk::Vec3 at, float yaw) {
  vk::GameObject* player = engine.find("PLAYER_CAR");
  player->transform().set_position_and_rotation(at, vk::Quat::euler(0, yaw, 0));
  if (auto* body = player->get_component<vk::Rigidbody>()) body->set_velocity({});
}

// Traffic cars around the player on the loop by the south police post, and that post's police
// car chasing the player (standing braked beside it; the arrest meter is held empty so the
// chase goes on).
void BM_FreeRideFrameChase(benchmark::State& state) {
  Profile profile(true);
  vk::Engine engine(VELKOR_SOURCE_DIR "/assets");
  load_world(engine);
  vk::GameObject* police = engine.find("OLD_MAP2/POLICE/POLICE_POST_SOUTH/CAR");
  put_player(engine, police->transform().position() - police->transform().right() * 3 +
                         police->transform().forward() * 60 + vk::Vec3{0, 0.5f, 0}, 0);
  place_traffic(engine, int(state.range(0)));
  for (int i = 0; i < 160; ++i) engine.step_frame(kStep);  // the post's distance check has run
  GAME_MANAGER_state::CHASE = 1;
  for (int i = 0; i < 100; ++i) engine.step_frame(kStep);
  for (auto _ : state) {
    POLICE_UI_state::fill = 0;
    engine.step_frame(kStep);
  }
  state.counters["cars"] = double(AI_Traffic_Car_PRO::live().size());
  state.counters["chase"] = GAME_MANAGER_state::CHASE;
}
BENCHMARK(BM_FreeRideFrameChase)->Arg(0)->Arg(20)->Iterations(900)->Unit(benchmark::kMicrosecond);

// The player waits on the town square among its walkers (awake), animals on or off.
void BM_FreeRideFrameTownWalkers(benchmark::State& state) {
  Profile profile(state.range(0) != 0);
  prefs::set_int("POLICE", 0);
  vk::Engine engine(VELKOR_SOURCE_DIR "/assets");
  load_world(engine);
  put_player(engine, engine.find("OLD_MAP/SITES/MARKS/MISSION_SQUARE")->transform().position() + vk::Vec3{0, 0.5f, 0}, 0);
  for (int i = 0; i < 450; ++i) engine.step_frame(kStep);  // the walkers' culling checks have run
  for (auto _ : state) engine.step_frame(kStep);
  state.counters["walkers_awake"] = double(engine.find_components<WanderBehavior>().size());
}
BENCHMARK(BM_FreeRideFrameTownWalkers)->Arg(0)->Arg(1)->Iterations(900)->Unit(benchmark::kMicrosecond);

// The lookups by type a drawn frame of the world makes (listener, lights, terrains, particles,
// canvases), among the scene's live components.
void BM_FreeRideFrameLookups(benchmark::State& state) {
  Profile profile(true);
  vk::Engine engine(VELKOR_SOURCE_DIR "/assets");
  load_world(engine);
  size_t found = 0;
  for (auto _ : state) {
    found += engine.find_component<vk::AudioListener>() != nullptr;
    found += engine.find_components<vk::Light>().size();
    found += engine.find_components<vk::Terrain>().size();
    found += engine.find_components<vk::ParticleSystem>().size();
    found += engine.find_components<vk::Canvas>().size();
  }
  benchmark::DoNotOptimize(found);
  state.counters["live_components"] = double(engine.find_components<vk::Component>().size());
}
BENCHMARK(BM_FreeRideFrameLookups)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
