#pragma once
// The keychain in the player's car: shows the chosen model, or removes itself when none is.
#include <vector>

#include "platform/core/Component.h"

class BRELOK : public vk::Component {
  VK_COMPONENT(BRELOK)
  std::vector<vk::Ref<vk::GameObject>> OBJ;  // model n at n - 1, authored hidden

  static constexpr bool kUnique = true;
  void fields(vk::FieldVisitor& v) override { v("OBJ", OBJ); }
  void on_start() override;
};
