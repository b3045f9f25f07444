#include "events/finish_check.h"

#include "events/EventKit.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "state/GAME_MANAGER_state.h"
#include "state/RovakCarControllerV2_state.h"

VK_REGISTER(finish_check);
VK_REGISTER(finish_check2);

void ParkingFinish::on_trigger_stay(vk::Collider& other) {
  if (!events::is_player(other) || (needs_stop_ && RovakCarControllerV2_state::my_speed >= 1)) return;
  if (GAME_MANAGER_state::PARKOVKA_FINISH != 0 || GAME_MANAGER_state::PARKOVKA_FALIED != 0) return;
  GAME_MANAGER_state::PARKOVKA_FINISH = 1;
  vk::log::event("FINISH");
}
