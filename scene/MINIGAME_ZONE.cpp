#include "scene/MINIGAME_ZONE.h"

#include "platform/core/Registry.h"

VK_REGISTER(MINIGAME_ZONE);
VK_SCENE_START_RESET(MINIGAME_ZONE_state);
