/*
 * Registers the component, which holds nothing but its static meter.
 */
#include "world/POLICE_UI.h"

#include "platform/core/Registry.h"

VK_REGISTER(POLICE_UI);
