#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Registry.h"
#include "platform/ui/Bindings.h"
#include "platform/ui/RectTransform.h"

namespace vk {

VK_REGISTER(Slider);

void Slider::fields(FieldVisitor& v) {
  selectable_fields(v);
  v("min_value", min_value);
  v("max_value", max_value);
  v("value", value);
  v("whole_numbers", whole_numbers);
  v("direction", direction);
  v("track", track);
  v("knob", knob);
  v("on_value_changed", on_value_changed);
}

void Slider::on_create() { value = constrained(value); }

float Slider::constrained(float v) const {
  // The limits may be given in reverse, but std::clamp needs the lower one first.
  float lo = std::min(min_value, max_value), hi = std::max(min_value, max_value);
  v = std::clamp(v, lo, hi);
  return whole_numbers ? std::round(v) : v;
}

void Slider::set_value(float v) {
  v = constrained(v);
  // Compared after constraining, so dragging on past an end does not call the bindings again.
  if (v == value) return;
  value = v;
  invoke_value_bindings(on_value_changed, value);
}

float Slider::normalized_value() const { return inverse_lerp(min_value, max_value, value); }

void Slider::drag_to(Vec2 point) {
  auto* rt = get_component<RectTransform>();
  if (!rt || !is_interactable()) return;
  Rect r = rt->screen_rect();
  bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  // For a rectangle from x 100 to 300, a point at 150 gives 0.25, or 0.75 with RightToLeft.
  float t = horizontal ? inverse_lerp(r.min.x, r.max.x, point.x) : inverse_lerp(r.min.y, r.max.y, point.y);
  if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1 - t;
  set_normalized_value(t);
}

}  // namespace vk
