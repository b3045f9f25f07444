#pragma once
// The root of a UI tree: its rectangle is the whole screen, measured in canvas units. With
// scale_with_screen the units follow the reference resolution: the scale is the width ratio, the
// height ratio, or a blend of the two (geometric, so a screen twice as wide and half as high
// scales by 1 at match 0.5), picked by match_width_or_height (0 width, 1 height). Without it a
// unit is scale_factor pixels.
//
// Canvases draw in sort_order, lower first; later ones lie on top and win hit tests. A Canvas
// below another one still spans the whole screen.
#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"

namespace vk {

class Canvas : public Component {
  VK_COMPONENT(Canvas)
  bool scale_with_screen = true;
  Vec2 reference_resolution{1280, 720};
  float match_width_or_height = 0.5f;
  float scale_factor = 1;  // pixels per unit without scale_with_screen
  int sort_order = 0;

  static constexpr bool kUnique = true;
  void fields(FieldVisitor& v) override;
  void on_create() override;

  // Screen pixels per canvas unit for the current screen size.
  float scale() const;
  LayoutFrame frame() const;
};

}  // namespace vk
