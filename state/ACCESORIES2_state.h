#pragma once
// Class-wide fields of ACCESORIES2, the ones other systems read and write.
#include "platform/core/Reflect.h"

struct ACCESORIES2_state {
  static inline float boxes3 = 0;

  static void statics(vk::FieldVisitor& v) { v("boxes3", boxes3); }
};
