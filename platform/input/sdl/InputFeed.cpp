#include "platform/input/sdl/InputFeed.h"

#include <cmath>
#include <string>

#include "platform/input/Input.h"
#include "platform/services/Device.h"

namespace vk::sdl {
namespace {

constexpr float kDeadZone = 0.15f;
constexpr float kGravity = 9.80665f;
constexpr float kKeyTilt = 0.7f;  // g of sideways tilt the steering keys stand for

// Scales a raw reading to -1..1. Readings inside the dead zone become exactly 0, which update
// takes as centred; the rest are not rescaled, so output starts at 0.15. The clamp is for -32768,
// which divides to slightly below -1.
float stick(SDL_GameController* pad, SDL_GameControllerAxis axis) {
  float v = SDL_GameControllerGetAxis(pad, axis) / 32767.0f;
  return std::fabs(v) < kDeadZone ? 0.0f : std::clamp(v, -1.0f, 1.0f);
}

// Null means the button has no key; handle then drops the press but still reports the event as
// input.
const char* pad_key(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return "space";
    case SDL_CONTROLLER_BUTTON_START:
    case SDL_CONTROLLER_BUTTON_BACK:
      return "escape";
    case SDL_CONTROLLER_BUTTON_Y:
      return "i";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return "left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return "right";
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return "up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return "down";
    default:
      return nullptr;
  }
}

}  // namespace

InputFeed::InputFeed() { SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER); }

InputFeed::~InputFeed() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void InputFeed::open(int index) {
  if (!SDL_IsGameController(index)) return;
  SDL_GameController* pad = SDL_GameControllerOpen(index);
  if (!pad) return;
  // Removal events carry the instance id, not the device index given on arrival, so pads are
  // stored by instance id.
  pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
  if (SDL_GameControllerHasSensor(pad, SDL_SENSOR_ACCEL) &&
      SDL_GameControllerSetSensorEnabled(pad, SDL_SENSOR_ACCEL, SDL_TRUE) == 0)
    accelerometer_ = true;
}

bool InputFeed::handle(const SDL_Event& e, Input& in, int height, float k) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Key positions, not layout letters: WASD stays where it is on any keyboard layout.
      if (!e.key.repeat) {
        std::string name = SDL_GetScancodeName(e.key.keysym.scancode);
        if (!name.empty()) in.set_key(name, e.type == SDL_KEYDOWN);
      }
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;  // touches arrive as fingers
      in.set_mouse_position({e.motion.x * k, height - e.motion.y * k});
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      in.set_mouse_position({e.button.x * k, height - e.button.y * k});
      int n = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
      in.set_key("mouse " + std::to_string(n), e.type == SDL_MOUSEBUTTONDOWN);
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      Vec2 p{e.tfinger.x * screen_size().x, (1 - e.tfinger.y) * screen_size().y};
      int id = int(e.tfinger.fingerId & 0x3fffffff);
      if (e.type == SDL_FINGERDOWN)
        in.touch_began(id, p);
      else if (e.type == SDL_FINGERMOTION)
        in.touch_moved(id, p);
      else
        in.touch_ended(id, p);
      return true;
    }
    case SDL_CONTROLLERDEVICEADDED:
      open(e.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
        SDL_GameControllerClose(it->second);
        pads_.erase(it);
      }
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const char* key = pad_key(e.cbutton.button)) in.set_key(key, e.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    default:
      return false;
  }
}

void InputFeed::update(Input& in) {
  float h = 0, v = 0;
  Vec3 accel;
  bool has_accel = false;
  for (auto& [id, pad] : pads_) {
    if (float x = stick(pad, SDL_CONTROLLER_AXIS_LEFTX); x != 0) h = x;
    // Triggers are throttle and brake; without them the stick's forward push drives.
    float throttle = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) / 32767.0f;
    float brake = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT) / 32767.0f;
    // Full throttle with brake 0.25 gives 0.75; both full cancel to 0, and the stick is not
    // consulted.
    if (throttle > kDeadZone || brake > kDeadZone)
      v = throttle - brake;
    else if (float y = stick(pad, SDL_CONTROLLER_AXIS_LEFTY); y != 0)
      v = -y;
    float a[3];
    if (accelerometer_ && SDL_GameControllerGetSensorData(pad, SDL_SENSOR_ACCEL, a, 3) == 0) {
      // Controller axes: x right, y up, z towards the player; the game's tilt is a screen held
      // flat in front of the player, gravity read in g.
      accel = {-a[0] / kGravity, a[2] / kGravity, -a[1] / kGravity};
      has_accel = true;
    }
  }
  // The flag records that a pad set the axis, so it is cleared once on return to centre, and a
  // value set by someone else is not wiped on each idle frame.
  auto feed = [&](const char* axis, float value, bool& set) {
    if (value != 0) {
      in.set_axis(axis, value);
      set = true;
    } else if (set) {
      in.clear_axis(axis);
      set = false;
    }
  };
  feed("Horizontal", h, horizontal_set_);
  feed("Vertical", v, vertical_set_);
  if (has_accel) {
    in.set_tilt(accel);
  } else {
    // The vector stays 1 g long: full right gives x 0.7 and z about -0.714, centred gives (0, 0,
    // -1).
    float x = std::clamp(in.axis("Horizontal"), -1.0f, 1.0f) * kKeyTilt;
    in.set_tilt(Vec3{x, 0, -std::sqrt(1 - x * x)});
  }
}

}  // namespace vk::sdl
