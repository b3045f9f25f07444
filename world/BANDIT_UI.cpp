/*
 * Registers the component, whose only state is the static meter.
 */
#include "world/BANDIT_UI.h"

#include "platform/core/Registry.h"

VK_REGISTER(BANDIT_UI);
