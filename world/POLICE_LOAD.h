#pragma once
// The police switch: with police off in the settings the police layer goes when it is made.
#include "platform/core/Component.h"

class POLICE_LOAD : public vk::Component {
  VK_COMPONENT(POLICE_LOAD)
  void on_create() override;
};
