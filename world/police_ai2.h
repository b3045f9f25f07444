#pragma once
// A chase trap: driving into it starts a chase.
#include "platform/core/Component.h"

class police_ai2 : public vk::Component {
  VK_COMPONENT(police_ai2)
  void on_trigger_enter(vk::Collider& other) override;
};
