#pragma once
// Gives a car other than the player's a random colour from its list.
#include <vector>

#include "platform/core/Component.h"

class COLOR_CHANGER : public vk::Component {
  VK_COMPONENT(COLOR_CHANGER)
  std::vector<vk::Color> COLOR;

  static constexpr bool kUnique = true;
  void fields(vk::FieldVisitor& v) override { v("COLOR", COLOR); }
  void on_start() override;
};
