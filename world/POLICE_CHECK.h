#pragma once
// A road-block obstacle: removed once the camera is far from it, checked every 500 frames.
#include "platform/core/Component.h"

class POLICE_CHECK : public vk::Component {
  VK_COMPONENT(POLICE_CHECK)
  float dist = 0;

  static constexpr int kEvery = 500;       // frames
  static constexpr float kFarther = 300;  // m

  void fields(vk::FieldVisitor& v) override { v("dist", dist); }
  void on_update() override;
};
