#include "world/MapContent.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "state/LOCATION_MANAGER_state.h"

VK_REGISTER(MapContent);

// The location manager has chosen the map by now: it comes earlier in the scene.
void MapContent::on_create() {
  if (LOCATION_MANAGER_state::CURRENT_MAP == map) return;
  game_object().set_active(false);
  engine().destroy(&game_object());
}
