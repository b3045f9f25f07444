#include "scene/RALLY_TRACK.h"

#include "events/EventKit.h"
#include "platform/core/Registry.h"
#include "state/MINIGAME_ZONE_state.h"
#include "state/SceneStart.h"

VK_REGISTER(RALLY_TRACK);
VK_SCENE_START_RESET(RALLY_TRACK);

void RALLY_TRACK::on_trigger_enter(vk::Collider& other) {
  if (!events::is_player(other)) return;
  ++inside;
  MINIGAME_ZONE_state::RALLY_EXIT = false;
}

void RALLY_TRACK::on_trigger_exit(vk::Collider& other) {
  if (!events::is_player(other) || inside == 0) return;
  if (--inside == 0) MINIGAME_ZONE_state::RALLY_EXIT = true;
}
