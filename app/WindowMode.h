#pragma once
// The window mode: frames at real time (or at --dt when the run is counted, scripted or ends in a
// screenshot, so the picture does not depend on the machine's speed), drawn by the GL backend,
// heard through the SDL mixer, with keyboard, mouse, touch and gamepad input.
#include <memory>

#include "Options.h"

namespace vk {
class Engine;
}

namespace app {

class WindowMode {
 public:
  // Opens the window; throws std::runtime_error when there is no display or GL context.
  explicit WindowMode(const Options& o);
  ~WindowMode();

  // One frame: events, the engine's frame, sound, the last frame's picture shown, this frame's
  // drawn (the GPU draws it while the next frame steps), then the wait that holds 60 fps. A scene
  // load the frame requests first shows the old scene's picture (its loading overlay). The engine
  // must not outlive the window mode.
  void frame(vk::Engine& engine);
  // The player closed the window.
  bool closed() const { return closed_; }
  // Writes the --screenshot of the engine's last frame; false when it cannot be written.
  bool finish(vk::Engine& engine);

 private:
  struct Backends;
  void attach(vk::Engine& engine);
  float frame_time();
  void show_now();  // draws the engine's state and shows it at once

  const Options& options_;
  std::unique_ptr<Backends> b_;
  bool closed_ = false;
  bool fixed_dt_ = false;
};

}  // namespace app
