#pragma once
// A trigger volume on muddy ground.
#include "platform/core/Component.h"
#include "state/DIRT_ZONE_state.h"

class DIRT_ZONE : public vk::Component, public DIRT_ZONE_state {
  VK_COMPONENT(DIRT_ZONE)
};
