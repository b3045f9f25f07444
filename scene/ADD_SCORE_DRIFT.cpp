#include "scene/ADD_SCORE_DRIFT.h"

#include "events/OneShot.h"
#include "platform/core/Registry.h"
#include "state/DRIFT_SCORES_state.h"
#include "state/RovakCarControllerV2_state.h"

VK_REGISTER(ADD_SCORE_DRIFT);

void ADD_SCORE_DRIFT::on_trigger_enter(vk::Collider& other) {
  presence_.enter(other);
  if (!events::is_player(other) || RovakCarControllerV2_state::my_speed <= 15 || DRIFT_MULT ||
      DRIFT_SCORES_state::DRIFTING != 1 || EXT)
    return;
  events::play_at_camera(FIND);
  DRIFT_MULT = true;
  EXT = true;
}

void ADD_SCORE_DRIFT::on_trigger_exit(vk::Collider& other) {
  presence_.exit(other);
  if (events::is_player(other) && !presence_.inside()) EXT = false;
}
