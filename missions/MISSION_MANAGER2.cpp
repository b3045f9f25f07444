#include "missions/MISSION_MANAGER2.h"

#include "missions/Story1.h"
#include "platform/core/Registry.h"

VK_REGISTER(MISSION_MANAGER2);

MISSION_MANAGER2::MISSION_MANAGER2() : story::Machine(story::second_map()) {}

void MISSION_MANAGER2::handlers(vk::Handlers<MISSION_MANAGER2>& h) { bind(h, story::second_map()); }
