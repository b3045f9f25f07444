#pragma once
// The plain AI racer of the championship and the free-ride world. It drives once the event clock
// runs after the countdown (or the drag clock runs); in the free-ride world it follows the route
// marked with HH and opens that gate itself.
#include "events/AIRacer.h"

class RovakAICarController : public AIRacer {
  VK_COMPONENT(RovakAICarController)

 protected:
  Style style() const override;
  bool gate_open() const override;
  RovakAIWaypointsContainer* pick_route() override;
};
