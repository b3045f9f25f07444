#include "events/TIMER.h"

#include "platform/core/Registry.h"

VK_REGISTER(TIMER);
