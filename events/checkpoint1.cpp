#include "events/checkpoint1.h"

#include "events/DRIFT_SCORES.h"
#include "events/OneShot.h"
#include "platform/core/Registry.h"
#include "state/RovakCarControllerV2_state.h"

VK_REGISTER(checkpoint1);

void checkpoint1::on_trigger_enter(vk::Collider& other) {
  if (!car_.enter(other)) return;
  if (RovakCarControllerV2_state::my_speed <= 50 || DRIFT_SCORES::DRIFTING != 1) return;
  events::play_at_camera(FIND);
  DRIFT_SCORES::score *= 2;
  DRIFT_SCORES::ALPHA = 0.8f;
}
