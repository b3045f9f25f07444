#pragma once
// Keeps the sky dome, and the rain, snow and mist it carries, centred on the viewer: after every
// frame's updates it moves to the camera's position.
#include "platform/core/Component.h"

class SKYDOME : public vk::Component {
  VK_COMPONENT(SKYDOME)
  vk::Ref<vk::GameObject> CAMERA;  // null: the main camera

  void fields(vk::FieldVisitor& v) override { v("CAMERA", CAMERA); }
  void on_late_update() override;
};
