#pragma once
// Sliding traffic (a train, a boat): moves along its own forward axis at 5 m/s, without physics.
#include "platform/core/Component.h"

class MOVE_TRAFFIC : public vk::Component {
  VK_COMPONENT(MOVE_TRAFFIC)
  static constexpr float kSpeed = 5;  // m/s
  void on_update() override;
};
