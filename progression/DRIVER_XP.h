#pragma once
// Driver experience and the upgrade screen. Its class-wide fields are read by the car controller.
#include "platform/core/Component.h"
#include "state/DRIVER_XP_state.h"

class DRIVER_XP : public vk::Component, public DRIVER_XP_state {
  VK_COMPONENT(DRIVER_XP)
};
