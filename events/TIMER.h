#pragma once
// The event clock of parking, championship and rally levels, counting up. Championship and rally
// run it from the first move after the countdown (race_start); parking from the first move
// (timers) until the run is finished or failed.
#include "platform/core/Component.h"
#include "state/TIMER_state.h"

namespace events {
// The start-up of the count-up clocks (TIMER, TIMER3): at zero and stopped, and no parking or
// championship result left pending by an earlier run.
void start_count_up_clock(int& race_start, int& timers, float& sec);
}  // namespace events

class TIMER : public vk::Component, public TIMER_state {
  VK_COMPONENT(TIMER)

  int timers = 0;  // parking: 1 once the car has moved

  void fields(vk::FieldVisitor& v) override { v("timers", timers); }

  void on_create() override;
  void on_late_update() override;
};
