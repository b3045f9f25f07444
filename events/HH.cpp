/*
 * Registers HH, a bare marker found by its type.
 */
#include "events/HH.h"

#include "platform/core/Registry.h"

VK_REGISTER(HH);
