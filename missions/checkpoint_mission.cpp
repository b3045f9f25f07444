#include "missions/checkpoint_mission.h"

#include <string>

#include "events/OneShot.h"
#include "missions/ATTENTION_TIMER.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "state/RovakCarControllerV2_state.h"

VK_REGISTER(checkpoint_mission);
VK_REGISTER(checkpoint_mission1);
VK_REGISTER(checkpoint_mission2);

void MissionCheckpoint::on_trigger_enter(vk::Collider& other) {
  if (taken_ || !events::is_player(other)) return;
  if (gate_ >= 0 && !(RovakCarControllerV2_state::my_speed > gate_)) return;
  taken_ = true;
  events::play_at_camera(FIND);
  ATTENTION_TIMER::attention_timer += 0.1f;
  vk::log::event("attention_timer " + std::to_string(ATTENTION_TIMER::attention_timer));
  engine().destroy(&game_object());
}
