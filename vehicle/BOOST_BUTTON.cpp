#include "vehicle/BOOST_BUTTON.h"

#include "platform/core/Registry.h"

VK_REGISTER(BOOST_BUTTON);
