#include "scene/LIGHT_CONTROL.h"

#include "state/MENU_MANAGER_state.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "scene/LOCATION_MANAGER.h"
#include "velkor/ids.h"

VK_REGISTER(LIGHT_CONTROL);

void LIGHT_CONTROL::on_create() {
  const int weather = MENU_MANAGER_state::WEATHER;
  const int scene = engine().scene_index();
  const bool dark = (weather == 2 && LOCATION_MANAGER::CURRENT_MAP == 2) || (weather == 1 && scene != scenes::kDrag) ||
                    weather == 3 || scene == scenes::kParking || scene == scenes::kDrift;
  if (dark) game_object().set_active(false);
}
