// The window mode's drawing under whatever GL the display offers (Mesa llvmpipe under
// xvfb-run -a -s "-screen 0 1280x720x24"), a 1280 × 720 window with the 3D view at the default
// render scale (75 %, 960 × 540) and the default quality (TEXTURE 3, level 2):
//   Frame/S/M     a whole frame of scene S (map M of the free-ride world) while the car drives: the
//                 player's window frame itself (items per second = fps); the CPU column is the
//                 game's thread (its step, and llvmpipe's vertex work and binning), cpu_ms the
//                 whole process's (with llvmpipe's rasteriser threads)
//   *Draw         draw() with the real driver: our work plus the driver's work on this thread (llvmpipe
//                 shades vertices and bins triangles here, and finishes a target's pixels before
//                 the next target is drawn)
//   *OwnWork      draw() against a driver that does nothing but count: the renderer's own CPU work,
//                 with the draw calls, state calls and buffer bytes it hands over per frame
// Measured as the game runs on a small machine:
//   LP_NUM_THREADS=2 taskset -c 0,1 xvfb-run -a -s "-screen 0 1280x720x24" build/bench/render_bench
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <cstring>
#include <memory>
#include <string_view>

#include "app/WindowMode.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/sdl/Window.h"
#include "platform/render/Quality.h"
#include "platform/render/gl/Renderer.h"
#include "platform/services/DesktopDevice.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/Services.h"
#include "profile/Prefs.h"
#include "profile/ProfileOps.h"
#include "state/GAME_MANAGER_state.h"

namespace {

// A fixed run (4 s of driving after 1 s of warm-up), so every figure covers the same stretch.
constexpr int kFrames = 240;
constexpr int kRenderPercent = 75;
constexpr int kWidth = 1280, kHeight = 720;  // the window's size as it opens

// A driver that only counts what it is asked: every entry point returns zero, except that names,
// ids and statuses come back as a working context would give them.
struct Tally {
  long draws = 0, calls = 0, bytes = 0, vertices = 0;
  GLuint next_id = 1;
} tally;

template <class F>
struct Counting;
template <class R, class... A>
struct Counting<R (*)(A...)> {
  static R call(A...) {
    ++tally.calls;
    return R();
  }
};

void gen_ids(GLsizei n, GLuint* ids) {
  for (GLsizei i = 0; i < n; ++i) ids[i] = tally.next_id++;
}
GLuint new_id() { return tally.next_id++; }
GLuint new_id_of(GLenum) { return tally.next_id++; }
void status_ok(GLuint, GLenum, GLint* v) { *v = 1; }
GLint location(GLuint, const GLchar*) { return 0; }
GLenum complete(GLenum) { return GL_FRAMEBUFFER_COMPLETE; }
const GLubyte* name_of(GLenum) { return reinterpret_cast<const GLubyte*>("null"); }
void draw_elements(GLenum, GLsizei count, GLenum, const void*) {
  ++tally.draws;
  tally.vertices += count;
}
void draw_arrays(GLenum, GLint, GLsizei count) {
  ++tally.draws;
  tally.vertices += count;
}
void buffer_data(GLenum, GLsizeiptr size, const void*, GLenum) {
  ++tally.calls;
  tally.bytes += size;
}

void* null_gl(const char* name) {
  std::string_view n = name;
  if (n == "glGenBuffers" || n == "glGenVertexArrays" || n == "glGenTextures" || n == "glGenFramebuffers" ||
      n == "glGenRenderbuffers")
    return reinterpret_cast<void*>(&gen_ids);
  if (n == "glCreateProgram") return reinterpret_cast<void*>(&new_id);
  if (n == "glCreateShader") return reinterpret_cast<void*>(&new_id_of);
  if (n == "glGetShaderiv" || n == "glGetProgramiv") return reinterpret_cast<void*>(&status_ok);
  if (n == "glGetUniformLocation") return reinterpret_cast<void*>(&location);
  if (n == "glCheckFramebufferStatus") return reinterpret_cast<void*>(&complete);
  if (n == "glGetString") return reinterpret_cast<void*>(&name_of);
  if (n == "glDrawElements") return reinterpret_cast<void*>(&draw_elements);
  if (n == "glDrawArrays") return reinterpret_cast<void*>(&draw_arrays);
  if (n == "glBufferData") return reinterpret_cast<void*>(&buffer_data);
#define VK_NULL_GL(type, fn) \
  if (n == #fn) return reinterpret_cast<void*>(&Counting<type>::call);
  VK_GL_FUNCTIONS(VK_NULL_GL)
#undef VK_NULL_GL
  return nullptr;
}

// The services, a first launch's settings (the menu writes them) and the engine on the chosen
// scene and map, with the story off, for a screen of width × height.
struct Setup {
  vk::ProfileStore profile{std::filesystem::path{}};
  vk::LocalGameServices games{profile, false};
  vk::DesktopDevice device{false, false};
  std::unique_ptr<vk::Engine> engine;

  Setup(int scene, int map, int texture, int width, int height) {
    vk::services() = vk::Services{&profile, &games, &device};
    device.set_screen_size(width, height);
    // A first launch's settings as the menu writes them (view distance 160 m, ...), on the chosen
    // map at the chosen image quality with the story off.
    profile::menu_start();
    prefs::set_int("TEXTURE", texture);
    prefs::set_int("MAP", map);
    prefs::set_int("STORY", 0);
    GAME_MANAGER_state::PARKOVKA_LEVEL_ID = 1;  // the event scenes' first level
    engine = std::make_unique<vk::Engine>(std::filesystem::path(VELKOR_SOURCE_DIR) / "assets");
    engine->load_scene_now(scene);
    // The menu sets the player's render scale when it starts; a driving scene gets the default
    // one (RESOLUTION 85, 75 % of the screen) as it would after the menu.
    if (scene != 0)
      engine->service<vk::Quality>().set_resolution(width * kRenderPercent / 100, height * kRenderPercent / 100,
                                                    true);
    vk::Input::get().set_axis("Vertical", 1);  // drive on where there is a car
  }
  ~Setup() {
    engine.reset();
    vk::services() = vk::Services{};
  }
};

// The player's window and its frame, as in a counted run (--frames: steps of 1/60 s).
struct Game {
  app::Options options{.frames = kFrames};
  app::WindowMode window{options};
  Setup setup;

  Game(int scene, int map, int texture) : setup(scene, map, texture, kWidth, kHeight) {
    for (int i = 0; i < 60; ++i) frame();
  }
  void frame() { window.frame(*setup.engine); }
};

// The renderer alone on a hidden window, with the wait for the picture after each draw.
struct Drawing {
  vk::sdl::Window window{{.hidden = true}};
  Setup setup;
  vk::gl::Renderer renderer;

  Drawing(int scene, vk::gl::ProcLoader gl)
      : setup(scene, 0, 3, window.width(), window.height()), renderer(*setup.engine, gl) {
    for (int i = 0; i < 60; ++i) {
      step();
      draw();
      show();
    }
  }
  void step() {
    window.pump(vk::Input::get());
    setup.engine->step_frame(1.0f / 60.0f);
  }
  void draw() { renderer.draw(window.width(), window.height()); }
  void show() {
    renderer.finish();
    window.swap();
  }
};

// CPU time of the whole process (the game's thread, llvmpipe's threads), which a loaded machine
// stretches less than the wall clock: 2000 / cpu_ms is the fps two free cores would give at best.
double process_cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

void BM_Frame(benchmark::State& state) {
  Game g(int(state.range(0)), int(state.range(1)), int(state.range(2)));
  double cpu = process_cpu_ms();
  for (auto _ : state) g.frame();
  state.SetItemsProcessed(state.iterations());
  state.counters["cpu_ms"] = (process_cpu_ms() - cpu) / double(state.iterations());
}
// The free-ride world's three maps, then parking, championship, drift, drag and rally, at each
// image quality of the settings (TEXTURE 1 low, 2 medium, 3 high).
BENCHMARK(BM_Frame)
    ->ArgNames({"scene", "map", "texture"})
    ->ArgsProduct({{1}, {0, 1, 2}, {1, 2, 3}})
    ->ArgsProduct({{2, 3, 4, 5, 6}, {0}, {1, 2, 3}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kFrames);

void draw_only(benchmark::State& state, int scene) {
  Drawing d(scene, &vk::sdl::Window::gl_proc);
  for (auto _ : state) {
    d.step();
    auto start = std::chrono::steady_clock::now();
    d.draw();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    d.show();
  }
  state.counters["draws"] = d.renderer.draw_calls();
}
void BM_WorldDraw(benchmark::State& state) { draw_only(state, 1); }
void BM_MenuDraw(benchmark::State& state) { draw_only(state, 0); }
BENCHMARK(BM_WorldDraw)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kFrames);
BENCHMARK(BM_MenuDraw)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kFrames);

void own_work(benchmark::State& state, int scene) {
  Drawing d(scene, &null_gl);
  tally = Tally{};
  for (auto _ : state) {
    state.PauseTiming();
    d.step();
    state.ResumeTiming();
    d.draw();
  }
  double frames = double(state.iterations());
  state.counters["draws"] = double(tally.draws) / frames;
  state.counters["gl_calls"] = double(tally.calls) / frames;
  state.counters["vertices"] = double(tally.vertices) / frames;
  state.counters["upload_kB"] = double(tally.bytes) / frames / 1024;
}
void BM_WorldOwnWork(benchmark::State& state) { own_work(state, 1); }
void BM_MenuOwnWork(benchmark::State& state) { own_work(state, 0); }
BENCHMARK(BM_WorldOwnWork)->Unit(benchmark::kMillisecond)->Iterations(kFrames);
BENCHMARK(BM_MenuOwnWork)->Unit(benchmark::kMillisecond)->Iterations(kFrames);

}  // namespace

BENCHMARK_MAIN();
