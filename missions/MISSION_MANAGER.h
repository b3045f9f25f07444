#pragma once
// The first map's story-mission manager. BUSY and BUSY_NOW are shared by all three maps.
#include "missions/StoryMachine.h"
#include "state/MISSION_MANAGER_state.h"

class MISSION_MANAGER : public story::Machine, public MISSION_MANAGER_state {
  VK_COMPONENT(MISSION_MANAGER)
  MISSION_MANAGER();
  static void handlers(vk::Handlers<MISSION_MANAGER>& h);
};
