#pragma once
// Class-wide fields of POLICE_UI, the ones other systems read and write.
#include "platform/core/Reflect.h"

struct POLICE_UI_state {
  static inline float fill = 0;  // arrest meter 0..1; the scene manager arrests the player above 0.99

  static void statics(vk::FieldVisitor& v) { v("fill", fill); }
};
