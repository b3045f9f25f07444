#pragma once
// Gives a car other than the player's a random livery from its list.
#include <vector>

#include "platform/core/Component.h"

class AI_STYLE_SELECTOR : public vk::Component {
  VK_COMPONENT(AI_STYLE_SELECTOR)
  std::vector<vk::TextureRef> TEXTURE;

  static constexpr bool kUnique = true;
  void fields(vk::FieldVisitor& v) override { v("TEXTURE", TEXTURE); }
  void on_start() override;
};
