#pragma once
// The police pursuit's controller: owns the wanted state.
#include "platform/core/Component.h"
#include "state/POLICE_CONTROL_state.h"

class POLICE_CONTROL : public vk::Component, public POLICE_CONTROL_state {
  VK_COMPONENT(POLICE_CONTROL)
};
