#pragma once
// A light source. Directional lights shine along their object's forward; point lights all round
// within range; spot lights along forward in a cone of spot_angle degrees. The component's
// enabled flag switches it.
#include "platform/core/Component.h"

namespace vk {

enum class LightType { Directional, Point, Spot };

class Light : public Component {
  VK_COMPONENT(Light)
  LightType type = LightType::Point;  // 0 directional, 1 point, 2 spot
  Color color = Color::white();
  float intensity = 1;
  float range = 10;       // metres, point and spot
  float spot_angle = 30;  // degrees, spot
  bool shadows = false;

  static constexpr bool kUnique = true;
  void fields(FieldVisitor& v) override;
};

}  // namespace vk
