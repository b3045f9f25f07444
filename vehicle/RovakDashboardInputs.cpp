/*
 * Registers the dashboard component; its data and field list are header-only.
 */
#include "vehicle/RovakDashboardInputs.h"

#include "platform/core/Registry.h"

VK_REGISTER(RovakDashboardInputs);
