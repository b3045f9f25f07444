#pragma once
// A roaming animal: walks on through its character controller, turning to a new nearby heading
// every few seconds.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/physics/CharacterController.h"

class Wander1 : public vk::Component {
  VK_COMPONENT(Wander1)
  float speed = 5;
  float directionChangeInterval = 1;  // s
  float maxHeadingChange = 30;        // degrees
  vk::Ref<vk::CharacterController> controller;
  float heading = 0;  // degrees
  vk::Vec3 targetRotation;

  void fields(vk::FieldVisitor& v) override;
  void on_create() override;
  void on_late_update() override;

 private:
  void new_heading();
  vk::Routine turn_now_and_then();
};
