/*
 * Registers the component, whose wanted state is static, shared by all instances.
 */
#include "world/POLICE_CONTROL.h"

#include "platform/core/Registry.h"

VK_REGISTER(POLICE_CONTROL);
