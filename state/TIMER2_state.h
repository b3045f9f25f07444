#pragma once
// Class-wide fields of TIMER2, the ones other systems read and write.
#include "platform/core/Reflect.h"

struct TIMER2_state {
  static inline int SEC_ID = 0;  // the level's limit in seconds, set by the level setup
  static inline float sec = 0;   // seconds left

  static void statics(vk::FieldVisitor& v) {
    v("SEC_ID", SEC_ID);
    v("sec", sec);
  }
};
