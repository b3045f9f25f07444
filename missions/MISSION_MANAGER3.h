#pragma once
// The winter map's story-mission manager. It keeps its own stage flag; BUSY and BUSY_NOW are the
// first map's, shared by all three maps.
#include "missions/StoryMachine.h"
#include "state/MISSION_MANAGER3_state.h"

class MISSION_MANAGER3 : public story::Machine, public MISSION_MANAGER3_state {
  VK_COMPONENT(MISSION_MANAGER3)
  MISSION_MANAGER3();
  static void handlers(vk::Handlers<MISSION_MANAGER3>& h);
};
