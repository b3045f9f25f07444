#pragma once
// A haze effect near the road that clears at speed: shown only while the car is slow.
#include "platform/core/Component.h"

class HAZE_CONTROL : public vk::Component {
  VK_COMPONENT(HAZE_CONTROL)
  vk::Ref<vk::GameObject> HAZE;

  void fields(vk::FieldVisitor& v) override { v("HAZE", HAZE); }
  void on_update() override;
};
