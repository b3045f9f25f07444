#pragma once
// Blends each frame with the previous ones.
#include "platform/render/ImageEffect.h"

namespace vk {

class MotionBlur : public ImageEffect {
  VK_COMPONENT(MotionBlur)
  float amount = 0.5f;  // how much of the previous frame remains, 0..1

  static constexpr bool kUnique = true;
  void fields(FieldVisitor& v) override;
};

}  // namespace vk
