#include "menu/BRELOK.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "profile/Prefs.h"

void BRELOK::on_start() {
  const int chosen = prefs::get_int("BRELOK");
  if (chosen == 0) {
    engine().destroy(&game_object());
    return;
  }
  // A choice past the models would index outside the list: show none rather than crash.
  if (chosen < 0 || chosen > static_cast<int>(OBJ.size()) || !OBJ[chosen - 1]) {
    vk::log::warn("BRELOK: no keychain model " + std::to_string(chosen));
  } else {
    OBJ[chosen - 1]->set_active(true);
  }
  set_enabled(false);
}

VK_REGISTER(BRELOK);
