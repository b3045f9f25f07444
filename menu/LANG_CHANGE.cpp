#include "menu/LANG_CHANGE.h"

#include "menu/MENU_MANAGER.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/ui/Text.h"
#include "profile/Prefs.h"

void LANG_CHANGE::on_create() {
  MENU_MANAGER::LANGUNAGE = prefs::get_int("LANGUAGE");
  apply();
}

void LANG_CHANGE::on_late_update() {
  if (engine().scene_index() == 0)
    apply();
  else
    set_enabled(false);
}

void LANG_CHANGE::apply() {
  auto* text = get_component<vk::Text>();
  if (!text) return;
  if (MENU_MANAGER::LANGUNAGE == 1) text->text = RUS;
  if (MENU_MANAGER::LANGUNAGE == 0) text->text = ENG;
}

VK_REGISTER(LANG_CHANGE);
