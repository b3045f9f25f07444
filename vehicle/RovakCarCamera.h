#pragma once
// The chase camera: stands behind the player car at a distance and height, turns with it (unless
// free look holds the view), tilts with the car's sideways speed and widens with speed.
#include "platform/core/Component.h"

namespace vk {
class Rigidbody;
}

class RovakCarCamera : public vk::Component {
  VK_COMPONENT(RovakCarCamera)
  vk::Ref<vk::GameObject> playerCar;
  vk::Ref<vk::GameObject> cam;  // the camera object it moves
  float distance = 6, height = 2, heightOffset = 1, heightDamping = 2, rotationDamping = 3;
  bool useSmoothRotation = true;
  float minimumFOV = 50, maximumFOV = 70, maximumTilt = 10, tiltAngle = 0;

  void fields(vk::FieldVisitor& v) override;
  void on_start() override;
  void on_update() override;
  void on_late_update() override;

 private:
  vk::Rigidbody* rigid() const;
  float yaw_ = 0;
  float camera_height_ = 0;
  bool placed_ = false;
};
