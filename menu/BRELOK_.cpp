/*
 * Loads the stored choice into both drop-downs on enable and saves whichever one the player uses.
 */
#include "menu/BRELOK_.h"

#include "menu/MENU_MANAGER.h"
#include "platform/core/Registry.h"
#include "profile/Prefs.h"

void BRELOK_::on_enable() {
  const int chosen = prefs::get_int("BRELOK");
  // Set without notifying, so loading the value doesn't trigger a save.
  if (RUS_) RUS_->set_value_without_notify(chosen);
  if (ENG_) ENG_->set_value_without_notify(chosen);
  // A language other than 1 shows the English variant.
  const bool russian = MENU_MANAGER::LANGUNAGE == 1;
  if (RUS) RUS->set_active(russian);
  if (ENG) ENG->set_active(!russian);
}

void BRELOK_::SAVE_BRELOK_RUS() {
  if (RUS_) prefs::set_int("BRELOK", RUS_->value);
}

void BRELOK_::SAVE_BRELOK_ENG() {
  if (ENG_) prefs::set_int("BRELOK", ENG_->value);
}

VK_REGISTER(BRELOK_);
