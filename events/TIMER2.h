#pragma once
// The drift clock: from the first move it counts the level's limit down to 0, then turns the
// run's total score into a place or a failure.
#include "platform/core/Component.h"

class TIMER2 : public vk::Component {
  VK_COMPONENT(TIMER2)
  static inline int SEC_ID = 0;  // the level's limit in seconds, set by the level setup
  static inline float sec = 0;   // seconds left

  int timers = 0;  // 1 once the car has moved

  static void statics(vk::FieldVisitor& v) {
    v("SEC_ID", SEC_ID);
    v("sec", sec);
  }
  void fields(vk::FieldVisitor& v) override { v("timers", timers); }

  void on_start() override;
  void on_late_update() override;

 private:
  void time_out();
};
