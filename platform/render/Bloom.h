#pragma once
// Makes bright parts of the picture glow.
#include "platform/render/ImageEffect.h"

namespace vk {

class Bloom : public ImageEffect {
  VK_COMPONENT(Bloom)
  float intensity = 0.5f;  // strength of the glow added
  float threshold = 0.8f;  // brightness above which pixels glow, 0..1

  static constexpr bool kUnique = true;
  void fields(FieldVisitor& v) override;
};

}  // namespace vk
