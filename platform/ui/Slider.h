#pragma once
// A value between min_value and max_value picked by dragging along the object's rectangle. With
// track set, the bar drawn is that many canvas units thick, centred across the rectangle, while
// the whole rectangle takes the finger: a thin bar that is still a finger-sized target.
#include <vector>

#include "platform/ui/Selectable.h"

namespace vk {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
  VK_COMPONENT(Slider)
  float min_value = 0;
  float max_value = 1;
  float value = 0;  // set it through set_value so the bindings hear of it
  bool whole_numbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  float track = 0;  // canvas units across the drawn bar; 0: the whole rectangle
  SpriteRef knob;   // the knob's picture (a round one); empty: a white square
  std::vector<HandlerBinding> on_value_changed;  // dynamic bindings get the value

  static constexpr bool kUnique = true;
  void fields(FieldVisitor& v) override;
  void on_create() override;

  // Clamps (and rounds with whole_numbers); when the value changes the bindings are called with it.
  void set_value(float v);
  void set_value_without_notify(float v) { value = constrained(v); }
  float normalized_value() const;
  void set_normalized_value(float t) { set_value(lerp(min_value, max_value, t)); }

  void pointer_pressed(Vec2 point) override { drag_to(point); }
  void pointer_dragged(Vec2 point) override { drag_to(point); }

 private:
  float constrained(float v) const;
  void drag_to(Vec2 point);
};

}  // namespace vk
