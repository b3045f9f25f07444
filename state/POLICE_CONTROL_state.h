#pragma once
// Class-wide fields of POLICE_CONTROL, the ones other systems read and write.
#include "platform/core/Reflect.h"

struct POLICE_CONTROL_state {
  static inline int WANTED = 0;          // 1 while the player is wanted
  static inline float wanted_timer = 0;  // remaining wanted seconds; 0 when not wanted

  static void statics(vk::FieldVisitor& v) {
    v("WANTED", WANTED);
    v("wanted_timer", wanted_timer);
  }
};
