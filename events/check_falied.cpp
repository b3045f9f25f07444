#include "events/check_falied.h"

#include "events/EventKit.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "state/GAME_MANAGER_state.h"

VK_REGISTER(check_falied);

void check_falied::on_trigger_enter(vk::Collider& other) {
  if (!events::is_player(other)) return;
  if (GAME_MANAGER_state::PARKOVKA_FINISH != 0 || GAME_MANAGER_state::PARKOVKA_FALIED != 0) return;
  GAME_MANAGER_state::PARKOVKA_FALIED = 1;
  vk::log::event("FALIED");
}
