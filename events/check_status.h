#pragma once
// The game-service sign-in badge of the driving scenes: lit while the player is signed in.
#include "platform/core/Component.h"

class check_status : public vk::Component {
  VK_COMPONENT(check_status)
  void on_create() override;
  void on_update() override;
};
