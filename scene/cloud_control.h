#pragma once
// A cloud layer turning slowly about the vertical axis, tilted 18 degrees.
#include "platform/core/Component.h"

class cloud_control : public vk::Component {
  VK_COMPONENT(cloud_control)
  float rot = 0;  // current yaw, degrees

  void fields(vk::FieldVisitor& v) override { v("rot", rot); }
  void on_late_update() override;
};
