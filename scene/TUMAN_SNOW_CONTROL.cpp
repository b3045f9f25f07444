#include "scene/TUMAN_SNOW_CONTROL.h"

#include "state/MENU_MANAGER_state.h"
#include "platform/core/Registry.h"
#include "profile/Prefs.h"

VK_REGISTER(TUMAN_SNOW_CONTROL);

void TUMAN_SNOW_CONTROL::on_start() {
  if (ANIMALS) ANIMALS->set_active(prefs::get_int("ANIMALS") == 1);
  const bool dense = MENU_MANAGER_state::WEATHER == 3;
  if (FOG_TUMAN) FOG_TUMAN->set_active(dense);
  if (FOG) FOG->set_active(!dense);
}
