/*
 * Registers the component; its inline static needs no definition here.
 */
#include "scene/LOCATION_MANAGER.h"

#include "platform/core/Registry.h"

VK_REGISTER(LOCATION_MANAGER);
