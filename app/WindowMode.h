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

  // One frame: events, the engine's frame, drawing, sound, then the wait that holds 60 fps.
  void frame(vk::Engine& engine);
  // The player closed the window.
  bool closed() const { return closed_; }
  // Writes the --screenshot of the engine's last frame; false when it cannot be written.
  bool finish(vk::Engine& engine);

 private:
  struct Backends;
  void attach(vk::Engine& engine);
  float frame_time();

  const Options& options_;
  std::unique_ptr<Backends> b_;
  bool closed_ = false;
  bool fixed_dt_ = false;
};

}  // namespace app
