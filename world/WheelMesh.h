#pragma once
// Turns a car's drawn wheel with the wheel collider it hangs under: spin, steering and suspension
// travel. Being a child of the collider's object, it is drawn with the car's interpolated pose.
#include "platform/core/Component.h"
#include "platform/physics/WheelCollider.h"

class WheelMesh : public vk::Component {
  VK_COMPONENT(WheelMesh)
  void on_start() override;
  void on_late_update() override;

 private:
  vk::Ref<vk::WheelCollider> wheel_;
};
