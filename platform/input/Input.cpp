#include "platform/input/Input.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Time.h"
#include "platform/services/Device.h"
#include "platform/services/Services.h"

namespace vk {
namespace {

struct AxisKeys {
  std::string_view name;
  std::string_view positive[2];
  std::string_view negative[2];
  bool smooth;
};
constexpr AxisKeys kAxes[] = {
    {"Horizontal", {"right", "d"}, {"left", "a"}, true},
    {"Vertical", {"up", "w"}, {"down", "s"}, true},
    {"Jump", {"space", {}}, {{}, {}}, false},
};
// Units per real second towards the keys' target, and back to 0 when no key is held.
constexpr float kAxisSpeed = 3;

struct ButtonKey {
  std::string_view name, key;
};
constexpr ButtonKey kButtons[] = {{"Jump", "space"}, {"Cancel", "escape"}};

const AxisKeys* find_axis(std::string_view name) {
  for (const AxisKeys& a : kAxes)
    if (a.name == name) return &a;
  return nullptr;
}

// -1, 0 or 1 from the axis' held keys.
float keys_value(const Input& in, const AxisKeys& a) {
  // Unused slots in the table are empty names and are skipped. Opposite keys held together cancel
  // out to 0.
  auto any_held = [&in](const std::string_view(&names)[2]) {
    return std::any_of(std::begin(names), std::end(names),
                       [&in](std::string_view n) { return !n.empty() && in.key(n); });
  };
  return (any_held(a.positive) ? 1.0f : 0.0f) - (any_held(a.negative) ? 1.0f : 0.0f);
}

std::string_view button_key(std::string_view name) {
  for (const ButtonKey& b : kButtons)
    if (b.name == name) return b.key;
  return {};
}

}  // namespace

// Orders names without regard to case, so "Space" and "space" are one key. The casts matter
// because tolower is undefined for negative char values.
bool Input::NoCase::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

Input& Input::get() { return Engine::current().service<Input>(); }

// Must run once per frame before input is read. Each pending flag is taken and cleared, so a press
// or release shows for one frame.
void Input::begin_frame() {
  for (auto& [_, k] : keys_) {
    k.held = k.down;
    k.pressed = std::exchange(k.pending_press, false);
    k.released = std::exchange(k.pending_release, false);
  }
  apply_touch_events();
  // After the keys, whose held state it reads. Unscaled time keeps the axes moving while the game
  // is paused by a time scale of 0.
  smooth_axes(Time::unscaled_delta());
}

// ---- keys ----

const Input::Key* Input::find_key(std::string_view name) const {
  auto it = keys_.find(name);
  return it == keys_.end() ? nullptr : &it->second;
}

bool Input::key(std::string_view name) const {
  const Key* k = find_key(name);
  return k && k->held;
}
bool Input::key_pressed(std::string_view name) const {
  const Key* k = find_key(name);
  return k && k->pressed;
}
bool Input::key_released(std::string_view name) const {
  const Key* k = find_key(name);
  return k && k->released;
}

void Input::set_key(std::string_view name, bool down) {
  auto it = keys_.find(name);
  if (it == keys_.end()) it = keys_.emplace(std::string(name), Key{}).first;
  Key& k = it->second;
  // Repeated downs of a held key are not new presses.
  if (k.down == down) return;
  k.down = down;
  (down ? k.pending_press : k.pending_release) = true;
}

// For a key that was up, the next frame reports it pressed and released together while key() stays
// false.
void Input::tap_key(std::string_view name) {
  set_key(name, true);
  set_key(name, false);
}

// ---- axes and buttons ----

float Input::axis_raw(std::string_view name) const {
  if (auto it = set_axes_.find(name); it != set_axes_.end()) return it->second;
  const AxisKeys* a = find_axis(name);
  return a ? keys_value(*this, *a) : 0.0f;
}

float Input::axis(std::string_view name) const {
  if (auto it = set_axes_.find(name); it != set_axes_.end()) return it->second;
  auto it = smoothed_.find(name);
  return it == smoothed_.end() ? 0.0f : it->second;
}

void Input::smooth_axes(float dt) {
  for (const AxisKeys& a : kAxes) {
    // The keys rest while a stick or a script drives the axis.
    float target = set_axes_.count(a.name) ? 0.0f : keys_value(*this, a);
    auto it = smoothed_.find(a.name);
    if (it == smoothed_.end()) it = smoothed_.emplace(std::string(a.name), 0.0f).first;
    float& v = it->second;
    if (!a.smooth) {
      // An axis without smoothing goes straight to its target.
      v = target;
      continue;
    }
    // At 0.6 with the opposite key held, a frame of 0.02 s drops to 0 and then moves 3 * 0.02,
    // ending at -0.06.
    if (target != 0 && v != 0 && (v > 0) != (target > 0)) v = 0;  // reversing snaps through 0
    v = move_towards(v, target, kAxisSpeed * dt);
  }
}

// Stays in force until clear_axis; a stored 0 still hides the keys.
void Input::set_axis(std::string_view name, float value) {
  set_axes_[std::string(name)] = std::clamp(value, -1.0f, 1.0f);
}

void Input::clear_axis(std::string_view name) {
  if (auto it = set_axes_.find(name); it != set_axes_.end()) set_axes_.erase(it);
}

bool Input::button(std::string_view name) const {
  std::string_view k = button_key(name);
  return !k.empty() && key(k);
}
bool Input::button_pressed(std::string_view name) const {
  std::string_view k = button_key(name);
  return !k.empty() && key_pressed(k);
}
bool Input::button_released(std::string_view name) const {
  std::string_view k = button_key(name);
  return !k.empty() && key_released(k);
}

// ---- touches ----

const Touch* Input::touch(int id) const {
  for (const Touch& t : touches_)
    if (t.id == id) return &t;
  return nullptr;
}

// A canceled touch does not count as a release.
bool Input::pointer_released() const {
  if (key_released(kMouseButton)) return true;
  return std::any_of(touches_.begin(), touches_.end(),
                     [](const Touch& t) { return t.phase == TouchPhase::Ended; });
}

void Input::touch_began(int id, Vec2 p) { touch_events_.push_back({TouchEvent::Begin, id, p}); }
void Input::touch_moved(int id, Vec2 p) { touch_events_.push_back({TouchEvent::Move, id, p}); }
void Input::touch_ended(int id, Vec2 p) { touch_events_.push_back({TouchEvent::End, id, p}); }
void Input::touch_canceled(int id) { touch_events_.push_back({TouchEvent::Cancel, id, {}}); }

// Applies the events since the last frame. A touch that begins and ends between two frames is
// reported as began in one frame and ended in the next, so a reader never misses either phase.
void Input::apply_touch_events() {
  // Finished touches were visible for one frame and go now.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.delta = {};
  }
  // Events held over for the next frame, in their original order.
  std::vector<TouchEvent> later;
  auto deferred = [&later](int id) {
    return std::any_of(later.begin(), later.end(), [id](const TouchEvent& e) { return e.id == id; });
  };
  for (const TouchEvent& e : touch_events_) {
    // Looked up again for each event, because push_back below may move the elements.
    auto it = std::find_if(touches_.begin(), touches_.end(), [&e](const Touch& t) { return t.id == e.id; });
    Touch* t = it == touches_.end() ? nullptr : &*it;
    bool finished = t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled);
    bool began_now = t && t->phase == TouchPhase::Began;
    bool ends = e.kind == TouchEvent::End || e.kind == TouchEvent::Cancel;
    // Once one event of a touch waits, its later ones must wait too, or they would overtake it.
    // Begin, end, begin of one id in a single batch thus becomes Began, Ended and Began over three
    // frames.
    if (deferred(e.id) || finished || (ends && began_now)) {
      later.push_back(e);
      continue;
    }
    if (!t) {
      if (e.kind == TouchEvent::Begin) touches_.push_back(Touch{e.id, e.position, {}, TouchPhase::Began});
      continue;  // a move or end of a touch never begun is noise
    }
    // Handled before the position update because a cancel carries no position.
    if (e.kind == TouchEvent::Cancel) {
      t->phase = TouchPhase::Canceled;
      continue;
    }
    // Several moves in one frame add up: from 10 to 12 to 15 gives a delta of 5. A touch that
    // began this frame keeps the phase Began even if it moves.
    t->delta = t->delta + (e.position - t->position);
    t->position = e.position;
    if (e.kind == TouchEvent::End)
      t->phase = TouchPhase::Ended;
    else if (!began_now)
      t->phase = TouchPhase::Moved;
  }
  touch_events_ = std::move(later);
}

}  // namespace vk
