#include "menu/LANG_CHANGE.h"

#include "menu/MENU_MANAGER.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/ui/Text.h"
#include "profile/Prefs.h"
#include "velkor/ids.h"

// The result points at one of the arguments, so both strings must outlive its use.
const std::string* language_text(int language, const std::string& rus, const std::string& eng) {
  if (language == 1) return &rus;
  if (language == 0) return &eng;
  return nullptr;
}

void LANG_CHANGE::on_create() {
  MENU_MANAGER::LANGUNAGE = prefs::get_int("LANGUAGE");
  apply();
}

void LANG_CHANGE::on_late_update() {
  if (engine().scene_index() == scenes::kMenu)
    apply();
  else
    set_enabled(false);
}

void LANG_CHANGE::apply() {
  auto* text = get_component<vk::Text>();
  const std::string* chosen = language_text(MENU_MANAGER::LANGUNAGE, RUS, ENG);
  if (text && chosen) text->text = *chosen;
}

VK_REGISTER(LANG_CHANGE);
