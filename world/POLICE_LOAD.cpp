#include "world/POLICE_LOAD.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "profile/Prefs.h"

VK_REGISTER(POLICE_LOAD);

void POLICE_LOAD::on_create() {
  if (prefs::get_int("POLICE") != 0) return;
  game_object().set_active(false);  // hidden now, so none of it meets the car on the first step
  engine().destroy(&game_object());
}
