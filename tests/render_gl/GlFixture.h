#pragma once
// A hidden 1280 × 720 window with its renderer over a test world, and pixel reads of what it drew.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <nlohmann/json.hpp>
#include <vector>

#include "harness/TestWorld.h"
#include "platform/input/Input.h"
#include "platform/input/sdl/Window.h"
#include "platform/render/gl/Renderer.h"
#include "platform/services/Device.h"

namespace vkt {

struct Pixel {
  int r, g, b;
  bool near(vk::Color c, int tolerance = 6) const {
    return std::abs(r - int(c.r * 255 + 0.5f)) <= tolerance &&
           std::abs(g - int(c.g * 255 + 0.5f)) <= tolerance &&
           std::abs(b - int(c.b * 255 + 0.5f)) <= tolerance;
  }
};
inline std::ostream& operator<<(std::ostream& os, const Pixel& p) {
  return os << "(" << p.r << ", " << p.g << ", " << p.b << ")";
}

struct Frame {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // top row first
  // Pixel (x, y) counted from the bottom-left, as screen coordinates are.
  Pixel at(int x, int y) const {
    const std::uint8_t* p = &rgba[(size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4];
    return {p[0], p[1], p[2]};
  }
  // Pixels inside [x0, x1) × [y0, y1) that pass the test.
  template <class F>
  int count(int x0, int y0, int x1, int y1, F&& test) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += test(at(x, y)) ? 1 : 0;
    return n;
  }
};

class GlFixture : public testing::Test {
 protected:
  // A loaded machine's Xvfb may take a moment to take connections: a few tries before giving up.
  static void SetUpTestSuite() {
    for (int attempt = 1;; ++attempt) {
      try {
        window_ = new vk::sdl::Window({.hidden = true});
        return;
      } catch (const std::runtime_error& e) {
        std::cerr << "window, attempt " << attempt << ": " << e.what() << " (" << SDL_GetError() << ")\n";
        if (attempt == 10) throw;
        SDL_Delay(500);
      }
    }
  }
  static void TearDownTestSuite() {
    delete window_;
    window_ = nullptr;
  }

  // A world on a scene document of its own (assets from the repository unless given).
  void load(const nlohmann::json& scene) {
    std::ofstream(dir / "scene.json") << scene.dump();
    world().engine().load_scene_file(dir / "scene.json");
  }
  // The assets the world reads, set before it is first used (the repository's by default).
  void use_assets(const std::filesystem::path& assets) { assets_ = assets; }
  TestWorld& world() {
    if (!world_) {
      world_ = std::make_unique<TestWorld>(WorldOptions{.assets = assets_});
      world_->device().set_screen_size(window_->width(), window_->height());
    }
    return *world_;
  }
  vk::gl::Renderer& renderer() {
    if (!renderer_)
      renderer_ = std::make_unique<vk::gl::Renderer>(world().engine(), &vk::sdl::Window::gl_proc);
    return *renderer_;
  }
  // Runs a frame as the window mode does (events, the engine's frame) and draws it.
  Frame frame() {
    window_->pump(vk::Input::get());
    world().frames(1);
    renderer().draw(window_->width(), window_->height());
    Frame f{window_->width(), window_->height(), renderer().read_pixels(window_->width(), window_->height())};
    window_->swap();
    return f;
  }

  static void push_mouse(Uint32 type, int x, int y_from_bottom) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = window_->height() - y_from_bottom;
    e.button.which = 0;
    SDL_PushEvent(&e);
  }

  TempDir dir;
  std::filesystem::path assets_;
  std::unique_ptr<TestWorld> world_;
  std::unique_ptr<vk::gl::Renderer> renderer_;
  static inline vk::sdl::Window* window_ = nullptr;

  void TearDown() override {
    renderer_.reset();
    world_.reset();
  }
};

}  // namespace vkt
