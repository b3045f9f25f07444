#include "events/RovakAICarController2.h"

#include "events/TIMER3.h"
#include "platform/core/Registry.h"
#include "state/GAME_MANAGER_state.h"

VK_REGISTER(RovakAICarController2);

AIRacer::Style RovakAICarController2::style() const {
  return {{in_drag_scene(), 5, 0.5f, 7}, true, kRaceStuck, 1, false};
}

bool RovakAICarController2::gate_open() const {
  return carController->canControl && GAME_MANAGER_state::start__race_timer > 3.5f && TIMER3::sec > 0;
}
