#include "events/DRIFT_FREE.h"

#include "platform/core/Registry.h"
#include "state/GAME_MANAGER_state.h"

VK_REGISTER(DRIFT_FREE);

void DRIFT_FREE::on_create() {
  if (GAME_MANAGER_state::DRIFT_FREE != 1) {
    set_enabled(false);
    return;
  }
  for (auto* o : {&OBJ, &OBJ2, &OBJ3})
    if (*o) (*o)->set_active(false);
}
