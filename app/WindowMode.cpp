#include "WindowMode.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <iostream>
#include <optional>
#include <thread>

#include "platform/audio/sdl/Mixer.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/sdl/Window.h"
#include "platform/render/Quality.h"
#include "platform/render/gl/Png.h"
#include "platform/render/gl/Renderer.h"
#include "platform/services/Device.h"
#include "platform/services/Services.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double kTargetFrame = 1.0 / 60;
constexpr float kLongestFrame = 1.0f / 3;  // a stall does not become one huge step

// Shows the old scene's last state (the loading overlay a button has just put up) before a
// requested load, which may take a while, runs.
class LoadingPicture : public vk::Service {
 public:
  explicit LoadingPicture(std::function<void()> show) : show_(std::move(show)) {}
  void before_scene_load() override { show_(); }

 private:
  std::function<void()> show_;
};

}  // namespace

struct WindowMode::Backends {
  vk::sdl::Window window{vk::sdl::WindowOptions{}};
  vk::Engine* engine = nullptr;
  std::unique_ptr<vk::gl::Renderer> renderer;
  std::unique_ptr<vk::sdl::Mixer> mixer;
  std::optional<vk::Resolution> resolution;  // as last applied
  Clock::time_point last = Clock::now();
  bool drawn = false;  // a picture is drawn and not yet shown
};

WindowMode::WindowMode(const Options& o)
    : options_(o),
      b_(std::make_unique<Backends>()),
      fixed_dt_(o.frames || o.seconds || !o.script.empty() || !o.screenshot.empty()) {}

WindowMode::~WindowMode() = default;

void WindowMode::attach(vk::Engine& engine) {
  if (b_->engine == &engine) return;
  b_->mixer.reset();
  b_->renderer = std::make_unique<vk::gl::Renderer>(engine, &vk::sdl::Window::gl_proc);
  b_->mixer = std::make_unique<vk::sdl::Mixer>(engine);
  b_->engine = &engine;
  engine.install(std::make_unique<LoadingPicture>([this] { show_now(); }));
}

void WindowMode::show_now() {
  vk::sdl::Window& w = b_->window;
  b_->renderer->draw(w.width(), w.height());
  w.swap();
  b_->drawn = false;
}

float WindowMode::frame_time() {
  Clock::time_point now = Clock::now();
  float real = std::chrono::duration<float>(now - b_->last).count();
  b_->last = now;
  return fixed_dt_ ? options_.dt : std::min(real, kLongestFrame);
}

void WindowMode::frame(vk::Engine& engine) {
  attach(engine);
  vk::sdl::Window& w = b_->window;
  Clock::time_point start = Clock::now();
  if (!w.pump(vk::Input::get())) closed_ = true;
  if (vk::services().device) vk::services().device->set_screen_size(w.width(), w.height());

  const vk::Quality& q = vk::Quality::get();
  w.set_vsync(q.vsync);
  // The game's full-screen choice applies when it changes; the player's F11 rules otherwise.
  if (b_->resolution && *b_->resolution != q.resolution()) w.set_fullscreen(q.resolution().fullscreen);
  b_->resolution = q.resolution();

  // The game steps while the GPU finishes the picture drawn at the end of the last frame; that
  // picture shows once the step is done, and this frame's is drawn and handed over.
  engine.step_frame(frame_time());
  b_->mixer->update();
  if (b_->drawn) w.swap();
  b_->renderer->draw(w.width(), w.height());
  b_->renderer->flush();
  b_->drawn = true;
#ifndef __EMSCRIPTEN__  // the browser paces its own animation frames
  // Without a working vsync the swap returns at once: hold the 60 fps target here.
  double spent = std::chrono::duration<double>(Clock::now() - start).count();
  if (spent < kTargetFrame) std::this_thread::sleep_for(std::chrono::duration<double>(kTargetFrame - spent));
#endif
}

bool WindowMode::finish(vk::Engine& engine) {
  if (options_.screenshot.empty()) return true;
  attach(engine);
  vk::sdl::Window& w = b_->window;
  // Draw the last frame's state once more and read it, as a frame that was shown would be.
  b_->renderer->draw(w.width(), w.height());
  bool ok = vk::gl::write_png(options_.screenshot, w.width(), w.height(),
                              b_->renderer->read_pixels(w.width(), w.height()));
  if (!ok) std::cerr << "velkor: cannot write the screenshot " << options_.screenshot << "\n";
  return ok;
}

}  // namespace app
