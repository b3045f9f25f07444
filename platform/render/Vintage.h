#pragma once
// An old-film look: sepia tones and grain.
#include "platform/render/ImageEffect.h"

namespace vk {

class Vintage : public ImageEffect {
  VK_COMPONENT(Vintage)
  float sepia = 0.6f;  // shift towards brown tones, 0..1
  float grain = 0.2f;  // film noise, 0..1

  static constexpr bool kUnique = true;
  void fields(FieldVisitor& v) override;
};

}  // namespace vk
