#pragma once
// Sets up the free-ride world's map and the spawn point; owns the current map.
#include "platform/core/Component.h"
#include "state/LOCATION_MANAGER_state.h"

class LOCATION_MANAGER : public vk::Component, public LOCATION_MANAGER_state {
  VK_COMPONENT(LOCATION_MANAGER)
};
