/*
 * Registers the component; its inline static needs no definition here.
 */
#include "scene/WATER_CONTROL.h"

#include "platform/core/Registry.h"

VK_REGISTER(WATER_CONTROL);
