/*
 * Registers DIRT_ZONE as a component; its contact flag is class-wide.
 */
#include "scene/DIRT_ZONE.h"

#include "platform/core/Registry.h"

VK_REGISTER(DIRT_ZONE);
