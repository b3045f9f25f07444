#include "events/RovakAICarController.h"

#include "events/HH.h"
#include "events/TIMER.h"
#include "events/TIMER3.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "state/GAME_MANAGER_state.h"
#include "velkor/ids.h"

VK_REGISTER(RovakAICarController);

AIRacer::Style RovakAICarController::style() const {
  return {{true, 7, 0.45f, 3}, true, kRaceStuck, 20, true};
}

bool RovakAICarController::gate_open() const {
  using GM = GAME_MANAGER_state;
  if (!carController->canControl) return false;
  return (in_drag_scene() && TIMER3::sec > 0) || (TIMER::sec > 0 && GM::start__race_timer > 3.5f);
}

RovakAIWaypointsContainer* RovakAICarController::pick_route() {
  if (engine().scene_index() != scenes::kWorld) return AIRacer::pick_route();
  auto* mark = engine().find_component<HH>();
  if (!mark) return nullptr;
  // Nothing else runs the event clocks in the free-ride world: hold the gate open.
  TIMER::sec = 99999;
  GAME_MANAGER_state::start__race_timer = 1000;
  return mark->get_component<RovakAIWaypointsContainer>();
}
