#include "missions/MISSION_MANAGER.h"

#include "platform/core/Registry.h"

VK_REGISTER(MISSION_MANAGER);
VK_SCENE_START_RESET(MISSION_MANAGER_state);
