#pragma once
// Removes a traffic car (or another temporary object) once the camera is far from it, checked
// every 300 frames. Pooled objects go back to their pool.
#include "platform/core/Component.h"

class TRAFFIC_DESTROYS : public vk::Component {
  VK_COMPONENT(TRAFFIC_DESTROYS)
  float distance = 0;  // to the main camera at the last check

  static constexpr int kEvery = 300;       // frames
  static constexpr float kFarther = 250;  // m

  void fields(vk::FieldVisitor& v) override { v("distance", distance); }
  void on_update() override;
};
