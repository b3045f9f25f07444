/*
 * Registers the component, which has no fields or behaviour of its own.
 */
#include "vehicle/SHIFT_BUTTONS.h"

#include "platform/core/Registry.h"

VK_REGISTER(SHIFT_BUTTONS);
