#pragma once
// The game's window: an SDL window with an OpenGL 3.3 core context, resizable, landscape, with a
// full-screen toggle (F11 or Alt+Enter). Each pump hands SDL's events to the input backend.
#include <memory>
#include <string>

namespace vk {
class Input;
}

namespace vk::sdl {

class InputFeed;

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool hidden = false;  // tests draw without showing anything
  std::string title = "Velkor";
};

class Window {
 public:
  // Throws std::runtime_error when there is no display or no GL 3.3 core context.
  explicit Window(const WindowOptions& o = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The GL entry point loader of the context.
  static void* gl_proc(const char* name);

  // Handles the waiting events: window ones here, input ones into input. False once the player
  // closed the window.
  bool pump(Input& input);
  void swap();

  // Drawable size in pixels.
  int width() const;
  int height() const;
  void set_vsync(int interval);  // 0 off, 1 every refresh; ignored where the driver refuses
  void set_fullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }

 private:
  void* window_ = nullptr;   // SDL_Window
  void* context_ = nullptr;  // SDL_GLContext
  std::unique_ptr<InputFeed> feed_;
  bool fullscreen_ = false;
  int vsync_ = -1;
};

}  // namespace vk::sdl
