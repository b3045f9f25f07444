#pragma once
// The cabin's steering-wheel model: after every frame its local rotation keeps only the x and y
// components of the rotation the car controller gave it.
#include "platform/core/Component.h"

class WHEEL_STEERING : public vk::Component {
  VK_COMPONENT(WHEEL_STEERING)
  void on_late_update() override {
    const vk::Quat q = transform().local_rotation();
    transform().set_local_rotation(vk::Quat{q.x, q.y, 0, 0});
  }
};
