/*
 * Registers the zone, which only carries a speed and slows nothing itself.
 */
#include "events/RovakAIBrakeZone.h"

#include "platform/core/Registry.h"

VK_REGISTER(RovakAIBrakeZone);
