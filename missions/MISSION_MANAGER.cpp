/*
 * Registers the first map's manager; its state is static, in the header.
 */
#include "missions/MISSION_MANAGER.h"

#include "platform/core/Registry.h"

VK_REGISTER(MISSION_MANAGER);
