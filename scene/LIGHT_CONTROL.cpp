#include "scene/LIGHT_CONTROL.h"

#include "state/MENU_MANAGER_state.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "scene/LOCATION_MANAGER.h"

VK_REGISTER(LIGHT_CONTROL);

void LIGHT_CONTROL::on_create() {
  const int weather = MENU_MANAGER_state::WEATHER;
  const int scene = engine().scene_index();
  const bool dark = (weather == 2 && LOCATION_MANAGER::CURRENT_MAP == 2) || (weather == 1 && scene != 5) ||
                    weather == 3 || scene == 2 || scene == 4;
  if (dark) game_object().set_active(false);
}
