#pragma once
// Cabin needles: the speedometer DASH and the rev counter DASH1, turned about their local z axis
// after every frame with a little jitter.
#include "platform/core/Component.h"

class DASH : public vk::Component {
  VK_COMPONENT(DASH)
  float speed_rot = 0;
  void fields(vk::FieldVisitor& v) override { v("speed_rot", speed_rot); }
  void on_late_update() override;
  // Needle angle in degrees before the jitter.
  static float angle(float kmh) { return (kmh - 77) * 1.4f; }
};

class DASH1 : public vk::Component {
  VK_COMPONENT(DASH1)
  float speed_rot = 0;
  void fields(vk::FieldVisitor& v) override { v("speed_rot", speed_rot); }
  void on_late_update() override;
  static float angle(float rpm) { return rpm / 50 - 90; }
};
