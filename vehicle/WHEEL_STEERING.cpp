/*
 * Registers the component, whose whole behaviour is inline in its class.
 */
#include "vehicle/WHEEL_STEERING.h"

#include "platform/core/Registry.h"

VK_REGISTER(WHEEL_STEERING);
