#pragma once
// The event clock of parking, championship and rally levels.
#include "platform/core/Component.h"

class TIMER : public vk::Component {
  VK_COMPONENT(TIMER)
  static inline int race_start = 0;  // 1 once the championship or rally clock runs
  static inline float sec = 0;       // seconds counted up

  static void statics(vk::FieldVisitor& v) {
    v("race_start", race_start);
    v("sec", sec);
  }
};
