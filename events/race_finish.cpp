#include "events/race_finish.h"

#include "events/EventKit.h"
#include "events/OneShot.h"
#include "events/checkpoint_control.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "state/GAME_MANAGER_state.h"

VK_REGISTER(race_finish);
VK_REGISTER(rally_finish);

// Using stay lets a car already on the line finish when ALL_DONE turns 1.
void RaceFinishLine::on_trigger_stay(vk::Collider& other) {
  if (!events::is_player(other) || finish() != 0 || checkpoint_control::ALL_DONE != 1) return;
  finish() = 1;
  events::play_at_camera(FIND);
  engine().destroy(&game_object());
}

int& race_finish::finish() { return GAME_MANAGER_state::RACING_FINISH; }
int& rally_finish::finish() { return GAME_MANAGER_state::RALLY_FINISH; }
