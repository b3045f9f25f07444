#pragma once
// A tinted sprite filling its object's rectangle, optionally cut to a fill amount (bars, meters,
// radial timers).
#include "platform/ui/Graphic.h"

namespace vk {

// None draws the whole image; the others draw fill_amount of it from fill_origin: horizontal
// 0 left, 1 right; vertical 0 bottom, 1 top; radial 0 bottom, 1 right, 2 top, 3 left.
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Graphic {
  VK_COMPONENT(Image)
  SpriteRef sprite;  // empty: a plain rectangle of the colour
  FillMethod fill_method = FillMethod::None;
  float fill_amount = 1;  // 0..1; set it through set_fill_amount
  int fill_origin = 0;
  bool fill_clockwise = true;

  static constexpr bool kUnique = true;
  void fields(FieldVisitor& v) override;
  // Clamps to 0..1 as drawing does, so a game value past 1 shows a full bar and reads back as 1.
  void set_fill_amount(float amount) { fill_amount = clamp01(amount); }
};

}  // namespace vk
