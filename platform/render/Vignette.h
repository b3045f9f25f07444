#pragma once
// Darkens the edges of the picture (the backdrop behind full-screen menus).
#include "platform/render/ImageEffect.h"

namespace vk {

class Vignette : public ImageEffect {
  VK_COMPONENT(Vignette)
  float intensity = 0.45f;  // darkening at the corners, 0..1
  float smoothness = 0.3f;  // width of the fade towards the centre, 0..1
  Color color = Color::black();

  static constexpr bool kUnique = true;
  void fields(FieldVisitor& v) override;
};

}  // namespace vk
