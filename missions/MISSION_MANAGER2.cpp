/*
 * Registers the second map's manager; its stage flag is in the header.
 */
#include "missions/MISSION_MANAGER2.h"

#include "platform/core/Registry.h"

VK_REGISTER(MISSION_MANAGER2);
