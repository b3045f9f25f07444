#pragma once
// A flat, tinted sprite in the 3D world (flares, flashes, signs), size metres wide and high,
// facing −z or, as a billboard, the camera. Without a sprite it draws a rectangle of the colour.
#include "platform/render/Renderer.h"

namespace vk {

class SpriteRenderer : public Renderer {
  VK_COMPONENT(SpriteRenderer)
  SpriteRef sprite;
  Color color = Color::white();
  Vec2 size{1, 1};
  bool flip_x = false;
  bool flip_y = false;
  bool billboard = false;
  int sorting_order = 0;  // among sprites at one depth, higher on top

  static constexpr bool kUnique = true;
  void fields(FieldVisitor& v) override;
  std::optional<Sphere> world_bounds() const override;
};

}  // namespace vk
