#include "menu/MENU_MANAGER.h"

#include "platform/core/Registry.h"

VK_REGISTER(MENU_MANAGER);
