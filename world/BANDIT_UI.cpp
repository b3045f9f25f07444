#include "world/BANDIT_UI.h"

#include "platform/core/Registry.h"

VK_REGISTER(BANDIT_UI);
VK_SCENE_START_RESET(BANDIT_UI_state);
