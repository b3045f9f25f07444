#pragma once
// The first map's story-mission manager. BUSY and BUSY_NOW are shared by all three maps.
#include "platform/core/Component.h"
#include "state/MISSION_MANAGER_state.h"

class MISSION_MANAGER : public vk::Component, public MISSION_MANAGER_state {
  VK_COMPONENT(MISSION_MANAGER)
};
