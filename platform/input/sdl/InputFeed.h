#pragma once
// Keyboard, mouse, touch and game controllers into the engine's Input. Sticks and triggers drive
// the axes while they are off centre (the keys drive them otherwise); Start and Back are the
// back key (pause), A is Space ("Jump"), Y is I (the engine), the d-pad the arrows. Tilt comes from
// a controller's accelerometer when one has it, else from the steering keys.
#include <SDL.h>

#include <algorithm>
#include <map>

namespace vk {
class Input;
}

namespace vk::sdl {

class InputFeed {
 public:
  InputFeed();
  ~InputFeed();
  InputFeed(const InputFeed&) = delete;
  InputFeed& operator=(const InputFeed&) = delete;

  // False when the event was not an input event.
  bool handle(const SDL_Event& e, Input& input, int drawable_height, float pixel_scale);
  // Once per frame, after the events: sticks, triggers and tilt.
  void update(Input& input);

 private:
  void open(int device_index);
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
  bool horizontal_set_ = false, vertical_set_ = false;
  bool accelerometer_ = false;
};

}  // namespace vk::sdl
