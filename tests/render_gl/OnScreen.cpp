#include "OnScreen.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xutil.h>

namespace vkt {
namespace {

// Xlib's own handler ends the process on an error; a failed read fails the test instead.
int ignore_error(Display*, XErrorEvent*) { return 0; }

}  // namespace

Frame on_screen(std::string& why) {
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (!window || !SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) {
    why = std::string("no X11 window: ") + SDL_GetError();
    return {};
  }
  Frame f;
  SDL_GetWindowSize(window, &f.width, &f.height);
  // On the window's own connection, so the server has taken every picture sent before.
  Display* display = wm.info.x11.display;
  XSync(display, False);
  auto* previous = XSetErrorHandler(&ignore_error);
  XImage* image = XGetImage(display, wm.info.x11.window, 0, 0, unsigned(f.width), unsigned(f.height), AllPlanes,
                            ZPixmap);
  XSync(display, False);
  XSetErrorHandler(previous);
  if (!image) {
    why = "the window cannot be read (is it wholly on the screen?)";
    return {};
  }
  f.rgba.resize(size_t(f.width) * size_t(f.height) * 4);
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x) {
      unsigned long p = XGetPixel(image, x, y);
      std::uint8_t* out = &f.rgba[(size_t(y) * size_t(f.width) + size_t(x)) * 4];
      out[0] = std::uint8_t(p >> 16);
      out[1] = std::uint8_t(p >> 8);
      out[2] = std::uint8_t(p);
      out[3] = 255;
    }
  XDestroyImage(image);
  return f;
}

}  // namespace vkt
