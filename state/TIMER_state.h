#pragma once
// Class-wide fields of TIMER, the ones other systems read and write.
#include "platform/core/Reflect.h"

struct TIMER_state {
  static inline int race_start = 0;  // 1 once the championship or rally clock runs
  static inline float sec = 0;       // seconds counted up

  static void statics(vk::FieldVisitor& v) {
    v("race_start", race_start);
    v("sec", sec);
  }
};
