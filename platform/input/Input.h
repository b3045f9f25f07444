#pragma once
// Keys, axes, touches, the mouse, tilt and the back key as the game reads them during a frame.
//
// Backends (window, gamepad) and the script driver feed it through the setters at any time. Keys
// and touches they change become visible at the next begin_frame, so every edge (pressed or
// released this frame) is seen by exactly one frame, and a key tapped between two frames shows
// both edges in the one frame that follows. Set axis values, tilt and the mouse position take
// effect at once.
//
// Screen coordinates are pixels from the bottom-left corner of the screen, y up.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

namespace vk {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int id = 0;
  Vec2 position;
  Vec2 delta;  // movement since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

class Input : public Service {
 public:
  // The name of the primary mouse button, read and set like any key.
  static constexpr std::string_view kMouseButton = "mouse 0";

  int frame_order() const override { return 0; }
  void begin_frame() override;

  static Input& get();  // the live engine's

  // Keys by name, case-insensitive: "left", "right", "up", "down", "a".."z", "0".."9", "space",
  // "escape", "return", "tab", "left shift", "mouse 0", ...
  bool key(std::string_view name) const;           // held
  bool key_pressed(std::string_view name) const;   // went down this frame
  bool key_released(std::string_view name) const;  // went up this frame

  // Axes "Horizontal" (left/right, a/d), "Vertical" (down/up, s/w), -1..1, and "Jump" (space), 0..1.
  // A value set with set_axis (a stick, a script) wins; otherwise the keys drive the axis, smoothed
  // as players expect from desktop games: it moves towards the keys' target by 3 units per real
  // second, falls back to 0 at 3 units per second when no key is held, and jumps to 0 first when
  // the opposite key is pressed. "Jump" follows its key at once. Unknown axes read 0.
  float axis(std::string_view name) const;
  float axis_raw(std::string_view name) const;  // the keys' -1/0/1 without smoothing, or the set value

  // Buttons "Jump" (space) and "Cancel" (escape).
  bool button(std::string_view name) const;
  bool button_pressed(std::string_view name) const;
  bool button_released(std::string_view name) const;

  // The device back key (Escape on a desktop).
  bool back_pressed() const { return key_pressed("escape"); }
  bool back_released() const { return key_released("escape"); }

  // Touches of this frame, in the order they began. Ended and cancelled touches are reported for
  // one frame, then dropped.
  const std::vector<Touch>& touches() const { return touches_; }
  const Touch* touch(int id) const;
  // A touch ended or the mouse button went up this frame.
  bool pointer_released() const;

  Vec2 mouse_position() const { return mouse_position_; }
  // The accelerometer in g: x to the right of the screen, y up the screen, z out of it. A device
  // lying flat reads (0, 0, -1).
  Vec3 tilt() const { return tilt_; }
  // --- setters for backends and scripts ---
  void set_key(std::string_view name, bool down);
  void tap_key(std::string_view name);  // down and up before the next frame
  void press_back() { tap_key("escape"); }
  void set_axis(std::string_view name, float value);  // clamped to -1..1
  void clear_axis(std::string_view name);             // the keys drive it again
  void set_tilt(Vec3 acceleration) { tilt_ = acceleration; }
  void set_tilt(float x) { tilt_.x = x; }
  void touch_began(int id, Vec2 position);
  void touch_moved(int id, Vec2 position);
  void touch_ended(int id, Vec2 position);
  void touch_canceled(int id);
  void set_mouse_position(Vec2 position) { mouse_position_ = position; }

 private:
  struct Key {
    bool down = false;                                     // as the backend last set it
    bool held = false, pressed = false, released = false;  // this frame
    bool pending_press = false, pending_release = false;
  };
  struct TouchEvent {
    enum Kind { Begin, Move, End, Cancel } kind;
    int id;
    Vec2 position;
  };
  const Key* find_key(std::string_view name) const;
  void apply_touch_events();
  void smooth_axes(float dt);

  // Key names compare without regard to case.
  struct NoCase {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };
  std::map<std::string, Key, NoCase> keys_;
  std::map<std::string, float, std::less<>> smoothed_;
  std::map<std::string, float, std::less<>> set_axes_;
  std::vector<Touch> touches_;
  std::vector<TouchEvent> touch_events_;
  Vec2 mouse_position_;
  Vec3 tilt_{0, 0, -1};
};

}  // namespace vk
