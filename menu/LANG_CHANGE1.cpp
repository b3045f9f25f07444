/*
 * Sets a 3D text once at creation from the stored language.
 */
#include "menu/LANG_CHANGE1.h"

#include "menu/LANG_CHANGE.h"
#include "menu/MENU_MANAGER.h"
#include "platform/core/Registry.h"
#include "platform/render/TextMesh.h"
#include "profile/Prefs.h"

void LANG_CHANGE1::on_create() {
  MENU_MANAGER::LANGUNAGE = prefs::get_int("LANGUAGE");
  auto* mesh = get_component<vk::TextMesh>();
  const std::string* chosen = language_text(MENU_MANAGER::LANGUNAGE, RUS, ENG);
  // A language other than 0 or 1 gives null and keeps the authored text.
  if (mesh && chosen) mesh->text = *chosen;
}

VK_REGISTER(LANG_CHANGE1);
