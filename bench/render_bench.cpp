// The window mode's drawing under whatever GL the display offers (Mesa llvmpipe under
// xvfb-run -a -s "-screen 0 1280x720x24"), 1280 × 720:
//   SandboxFrame  a whole frame of the free-ride sandbox while the car drives: the game's frame,
//                 drawing, and the wait for the picture (items per second = frames per second)
//   *Draw         the renderer's own CPU work per frame: building and issuing the draw calls
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/sdl/Window.h"
#include "platform/render/gl/Renderer.h"
#include "platform/services/Device.h"
#include "platform/services/GameServices.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/Services.h"

namespace {

struct Game {
  vk::ProfileStore profile{std::filesystem::path{}};
  vk::GameServices games{profile, false};
  vk::Device device{false, false};
  vk::sdl::Window window{{.hidden = true}};
  std::unique_ptr<vk::Engine> engine;
  std::unique_ptr<vk::gl::Renderer> renderer;

  explicit Game(int scene) {
    vk::services() = vk::Services{&profile, &games, &device};
    device.set_screen_size(window.width(), window.height());
    engine = std::make_unique<vk::Engine>(std::filesystem::path(VELKOR_SOURCE_DIR) / "assets");
    engine->load_scene_now(scene);
    renderer = std::make_unique<vk::gl::Renderer>(*engine, &vk::sdl::Window::gl_proc);
    vk::Input::get().set_axis("Vertical", 1);  // drive on where there is a car
    for (int i = 0; i < 60; ++i) frame();
  }
  ~Game() {
    renderer.reset();
    engine.reset();
    vk::services() = vk::Services{};
  }
  void frame() {
    window.pump(vk::Input::get());
    engine->step_frame(1.0f / 60.0f);
    renderer->draw(window.width(), window.height());
    renderer->finish();
    window.swap();
  }
};

void BM_SandboxFrame(benchmark::State& state) {
  Game g(1);
  for (auto _ : state) g.frame();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SandboxFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void draw_only(benchmark::State& state, int scene) {
  Game g(scene);
  for (auto _ : state) {
    g.engine->step_frame(1.0f / 60.0f);
    auto start = std::chrono::steady_clock::now();
    g.renderer->draw(g.window.width(), g.window.height());
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    g.renderer->finish();
    g.window.swap();
  }
}
void BM_SandboxDraw(benchmark::State& state) { draw_only(state, 1); }
void BM_MenuDraw(benchmark::State& state) { draw_only(state, 0); }
BENCHMARK(BM_SandboxDraw)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_MenuDraw)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
