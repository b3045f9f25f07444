/*
 * Runs once at creation; outside free drift it disables only this component and leaves the
 * displays untouched.
 */
#include "events/DRIFT_FREE.h"

#include "platform/core/Registry.h"
#include "scene/GAME_MANAGER.h"

VK_REGISTER(DRIFT_FREE);

void DRIFT_FREE::on_create() {
  if (GAME_MANAGER::DRIFT_FREE != 1) {
    set_enabled(false);
    return;
  }
  for (auto* o : {&OBJ, &OBJ2, &OBJ3})
    if (*o) (*o)->set_active(false);
}
