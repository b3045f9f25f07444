/*
 * Sets a waypoint label once at creation from the stored language.
 */
#include "menu/LANG_CHANGE2.h"

#include "menu/LANG_CHANGE.h"
#include "menu/MENU_MANAGER.h"
#include "platform/core/Registry.h"
#include "platform/render/WaypointMarker.h"
#include "profile/Prefs.h"

void LANG_CHANGE2::on_create() {
  MENU_MANAGER::LANGUNAGE = prefs::get_int("LANGUAGE");
  auto* marker = get_component<vk::WaypointMarker>();
  const std::string* chosen = language_text(MENU_MANAGER::LANGUNAGE, RUS, ENG);
  // A language other than 0 or 1 gives null and keeps the authored label.
  if (marker && chosen) marker->label = *chosen;
}

VK_REGISTER(LANG_CHANGE2);
