#include "missions/MISSION_MANAGER3.h"

#include "missions/Story2.h"
#include "platform/core/Registry.h"

VK_REGISTER(MISSION_MANAGER3);

MISSION_MANAGER3::MISSION_MANAGER3() : story::Machine(story::winter_map()) {}

void MISSION_MANAGER3::handlers(vk::Handlers<MISSION_MANAGER3>& h) { bind(h, story::winter_map()); }
