/*
 * Registers the component; its inline static flags need no definitions here.
 */
#include "scene/MINIGAME_ZONE.h"

#include "platform/core/Registry.h"

VK_REGISTER(MINIGAME_ZONE);
