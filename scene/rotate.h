#pragma once
// Turns its object about the world axes at fixed rates (fans, wheels, signs).
#include "platform/core/Component.h"

class rotate : public vk::Component {
  VK_COMPONENT(rotate)
  float rotation_x = 0, rotation_y = 0, rotation_z = 0;  // degrees per second

  void fields(vk::FieldVisitor& v) override {
    v("rotation_x", rotation_x);
    v("rotation_y", rotation_y);
    v("rotation_z", rotation_z);
  }
  void on_update() override;
};
