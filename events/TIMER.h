#pragma once
// The event clock of parking, championship and rally levels, counting up. Championship and rally
// run it from the first move after the countdown (race_start); parking from the first move
// (timers) until the run is finished or failed.
#include "platform/core/Component.h"

class TIMER : public vk::Component {
  VK_COMPONENT(TIMER)
  static inline int race_start = 0;  // 1 once the championship or rally clock runs
  static inline float sec = 0;       // seconds counted up

  int timers = 0;  // parking: 1 once the car has moved

  static void statics(vk::FieldVisitor& v) {
    v("race_start", race_start);
    v("sec", sec);
  }
  void fields(vk::FieldVisitor& v) override { v("timers", timers); }

  void on_create() override;
  void on_late_update() override;
};
