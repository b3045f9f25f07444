#pragma once
// The drag clock: it counts up from the end of the countdown whether the car moves or not.
#include "platform/core/Component.h"
#include "state/TIMER3_state.h"

class TIMER3 : public vk::Component, public TIMER3_state {
  VK_COMPONENT(TIMER3)

  int timers = 0;

  void fields(vk::FieldVisitor& v) override { v("timers", timers); }

  void on_create() override;
  void on_late_update() override;
};
