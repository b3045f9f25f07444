/*
 * Handles two menu buttons, one through the link table and one through the game service.
 */
#include "menu/ADS_FREE.h"

#include "menu/Links.h"
#include "platform/core/Registry.h"
#include "platform/services/GameServices.h"
#include "platform/services/Services.h"

void ADS_FREE::LINK() { menu_links::open(menu_links::get("ad_free_edition")); }

void ADS_FREE::ACHIV_MENU() {
  // Without a game service the press does nothing.
  if (vk::GameServices* games = vk::services().games) games->show_achievements();
}

VK_REGISTER(ADS_FREE);
