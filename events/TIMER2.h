#pragma once
// The drift clock: from the first move it counts the level's limit down to 0, then turns the
// run's total score into a place or a failure.
#include "platform/core/Component.h"
#include "state/TIMER2_state.h"

class TIMER2 : public vk::Component, public TIMER2_state {
  VK_COMPONENT(TIMER2)

  int timers = 0;  // 1 once the car has moved

  void fields(vk::FieldVisitor& v) override { v("timers", timers); }

  void on_start() override;
  void on_late_update() override;

 private:
  void time_out();
};
