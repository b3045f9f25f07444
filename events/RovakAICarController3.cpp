/*
 * Supplies the pursuer's settings; a set CUSTOM_WAYPOINTS wins over the base class's route, and
 * the gate waits for no countdown or event clock.
 */
#include "events/RovakAICarController3.h"

#include "platform/core/Registry.h"

VK_REGISTER(RovakAICarController3);

AIRacer::Style RovakAICarController3::style() const {
  return {{true, 25, 0.8f, 7}, false, Stuck{0, 5, false, false, 1, 5, 15, false}, 1, true};
}

bool RovakAICarController3::gate_open() const { return carController->canControl; }

RovakAIWaypointsContainer* RovakAICarController3::pick_route() {
  return CUSTOM_WAYPOINTS ? CUSTOM_WAYPOINTS.get() : AIRacer::pick_route();
}
