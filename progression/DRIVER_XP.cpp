/*
 * Registers DRIVER_XP as a component; its shared upgrade fields are class-wide.
 */
#include "progression/DRIVER_XP.h"

#include "platform/core/Registry.h"

VK_REGISTER(DRIVER_XP);
