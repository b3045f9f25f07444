#include "scene/WATER_CONTROL.h"

#include "platform/core/Registry.h"

VK_REGISTER(WATER_CONTROL);
VK_SCENE_START_RESET(WATER_CONTROL_state);
