#include "platform/input/sdl/Window.h"

#include <SDL.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/input/Input.h"
#include "platform/input/sdl/InputFeed.h"

namespace vk::sdl {
namespace {

SDL_Window* sdl(void* w) { return static_cast<SDL_Window*>(w); }

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

// Without a display SDL falls back to drivers that draw nowhere: a game that seems to run but
// shows nothing. Those count only when the player asked for one by name.
bool drawn_nowhere() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0)) return false;
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return !asked || SDL_strcasestr(asked, driver) == nullptr;
}

}  // namespace

Window::Window(const WindowOptions& o) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error("no display");
  if (drawn_nowhere()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("no display");
  }
#ifdef __EMSCRIPTEN__
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);  // WebGL 2
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The window only takes the finished picture: the 3D view draws into a target of its own with
  // its depth. Without depth here a software rasteriser can take its fast path for the copy to the
  // screen.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                             o.height, flags);
  if (!window_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    fail("cannot open a window");
  }
  // Landscape only: a window narrower than it is high would squeeze the layout.
  SDL_SetWindowMinimumSize(sdl(window_), 480, 270);
  context_ = SDL_GL_CreateContext(sdl(window_));
  if (!context_) {
    SDL_DestroyWindow(sdl(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    fail("no OpenGL 3.3 core context");
  }
  feed_ = std::make_unique<InputFeed>();
}

Window::~Window() {
  feed_.reset();
  SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  SDL_DestroyWindow(sdl(window_));
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void* Window::gl_proc(const char* name) { return SDL_GL_GetProcAddress(name); }

int Window::width() const {
  int w, h;
  SDL_GL_GetDrawableSize(sdl(window_), &w, &h);
  return w;
}

int Window::height() const {
  int w, h;
  SDL_GL_GetDrawableSize(sdl(window_), &w, &h);
  return h;
}

bool Window::pump(Input& input) {
  bool open = true;
  int w, h, points_w, points_h;
  SDL_GL_GetDrawableSize(sdl(window_), &w, &h);
  SDL_GetWindowSize(sdl(window_), &points_w, &points_h);
  // Pixels per window point: 2560 pixels over 1280 points gives 2. A zero width falls back to 1
  // instead of dividing by zero.
  float k = points_w > 0 ? float(w) / float(points_w) : 1.0f;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      open = false;
    } else if (e.type == SDL_KEYDOWN && !e.key.repeat &&
               (e.key.keysym.scancode == SDL_SCANCODE_F11 ||
                (e.key.keysym.scancode == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
      set_fullscreen(!fullscreen_);
    } else {
      feed_->handle(e, input, h, k);
    }
  }
  feed_->update(input);
  return open;
}

void Window::swap() { SDL_GL_SwapWindow(sdl(window_)); }

void Window::set_vsync(int interval) {
#ifdef __EMSCRIPTEN__
  (void)interval;  // frames come at the browser's own pace; SDL would trade them for a busy timer
#else
  if (interval == vsync_) return;
  vsync_ = interval;
  SDL_GL_SetSwapInterval(interval);
#endif
}

void Window::set_fullscreen(bool on) {
  // The flag changes only on success, so a refused switch is tried again by the next toggle.
  if (SDL_SetWindowFullscreen(sdl(window_), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

}  // namespace vk::sdl
