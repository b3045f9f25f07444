#include "vehicle/look.h"

#include "platform/core/Registry.h"

VK_REGISTER(look);
