#pragma once
// The water and mud effects of the player car; decides when the car has drowned.
#include "platform/core/Component.h"
#include "state/WATER_CONTROL_state.h"

class WATER_CONTROL : public vk::Component, public WATER_CONTROL_state {
  VK_COMPONENT(WATER_CONTROL)
};
