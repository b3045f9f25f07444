#pragma once
// The second map's story-mission manager. It keeps its own stage flag; BUSY and BUSY_NOW are the
// first map's, shared by all three maps.
#include "platform/core/Component.h"
#include "state/MISSION_MANAGER2_state.h"

class MISSION_MANAGER2 : public vk::Component, public MISSION_MANAGER2_state {
  VK_COMPONENT(MISSION_MANAGER2)
};
