#include "vehicle/RovakCarControllerV2.h"

#include "platform/core/Registry.h"

VK_REGISTER(RovakCarControllerV2);
