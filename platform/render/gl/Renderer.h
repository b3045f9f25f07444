#pragma once
// The GL backend's face: draws one engine's render state and UI into the current context's
// default framebuffer. Nothing here decides what to show; it draws what the components hold.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/render/gl/Font.h"
#include "platform/render/gl/Gl.h"

namespace vk {
class Engine;
}

namespace vk::gl {

class PostEffects;
class ScenePainter;
class Textures;
class UiPainter;
class WorldText;

class Renderer {
 public:
  // Needs a current OpenGL 3.3 core (or ES 3.0) context; loader finds its entry points. Throws
  // std::runtime_error when the context or the font falls short.
  Renderer(Engine& engine, ProcLoader loader, const std::filesystem::path& font = Font::kDefaultFile);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // One frame for a framebuffer of width × height pixels: the cameras (at the render scale, with
  // their image effects), then the canvases.
  void draw(int width, int height);
  // Hands what is asked for to the GPU and returns at once: it draws while the caller goes on.
  void flush() const;
  // Waits until the GPU has drawn everything asked for (benchmarks).
  void finish() const;
  // The default framebuffer's pixels as RGBA, top row first, opaque.
  std::vector<std::uint8_t> read_pixels(int width, int height) const;

  Font& font() { return *font_; }
  int draw_calls() const;

 private:
  Engine& engine_;
  std::unique_ptr<Font> font_;
  std::unique_ptr<Textures> textures_;
  std::unique_ptr<WorldText> text_;
  std::unique_ptr<ScenePainter> scene_;
  std::unique_ptr<UiPainter> ui_;
  std::unique_ptr<PostEffects> post_;
  int markers_ = 0;  // draw calls of the last frame's waypoint markers
};

}  // namespace vk::gl
