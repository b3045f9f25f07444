#pragma once
// Keeps its object at the local position it was created at, whatever moves it during a frame.
#include "platform/core/Component.h"

class LOCK_POS : public vk::Component {
  VK_COMPONENT(LOCK_POS)
  float position_x = 0, position_y = 0, position_z = 0;  // the stored local position

  void fields(vk::FieldVisitor& v) override {
    v("position_x", position_x);
    v("position_y", position_y);
    v("position_z", position_z);
  }
  void on_create() override;
  void on_late_update() override;
};
