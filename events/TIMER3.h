#pragma once
// The drag clock: it counts up from the end of the countdown whether the car moves or not.
#include "platform/core/Component.h"

class TIMER3 : public vk::Component {
  VK_COMPONENT(TIMER3)
  static inline int race_start = 0;
  static inline float sec = 0;  // seconds counted up

  int timers = 0;

  static void statics(vk::FieldVisitor& v) {
    v("race_start", race_start);
    v("sec", sec);
  }
  void fields(vk::FieldVisitor& v) override { v("timers", timers); }

  void on_create() override;
  void on_late_update() override;
};
