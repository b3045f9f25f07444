#include "missions/MISSION_MANAGER.h"

#include "missions/Story0.h"
#include "platform/core/Registry.h"

VK_REGISTER(MISSION_MANAGER);
VK_SCENE_START_RESET(MISSION_MANAGER_state);

MISSION_MANAGER::MISSION_MANAGER() : story::Machine(story::first_map()) {}

void MISSION_MANAGER::handlers(vk::Handlers<MISSION_MANAGER>& h) { bind(h, story::first_map()); }
