/*
 * Registers the route, which only holds the waypoints and steers nothing.
 */
#include "events/RovakAIWaypointsContainer.h"

#include "platform/core/Registry.h"

VK_REGISTER(RovakAIWaypointsContainer);
