/*
 * Registers the MISSION_MANAGER3 component and defines nothing else itself.
 */
#include "missions/MISSION_MANAGER3.h"

#include "platform/core/Registry.h"

VK_REGISTER(MISSION_MANAGER3);
