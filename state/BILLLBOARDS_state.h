#pragma once
// Class-wide fields of BILLLBOARDS, the ones other systems read and write.
#include "platform/core/Reflect.h"

struct BILLLBOARDS_state {
  static inline float billboard = 0;  // a mission's progress 0..1; a destroyed billboard adds 0.05

  static void statics(vk::FieldVisitor& v) { v("billboard", billboard); }
};
