#pragma once
// The second map's story-mission manager. It keeps its own stage flag; BUSY and BUSY_NOW are the
// first map's, shared by all three maps.
#include "missions/StoryMachine.h"
#include "state/MISSION_MANAGER2_state.h"

class MISSION_MANAGER2 : public story::Machine, public MISSION_MANAGER2_state {
  VK_COMPONENT(MISSION_MANAGER2)
  MISSION_MANAGER2();
  static void handlers(vk::Handlers<MISSION_MANAGER2>& h);
};
