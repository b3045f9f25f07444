#include "menu/VK.h"

#include "menu/Links.h"
#include "platform/core/Registry.h"

// This button's address has a space before "&image=", unlike the menu's share button.
std::string VK::share_address() const {
  return menu_links::vk_share(ApplicationLink, Title, Description, ImageUrl, true);
}

void VK::VK_() { menu_links::open(share_address()); }

VK_REGISTER(VK);
