#pragma once
// Class-wide fields of DIRT_ZONE, the ones other systems read and write.
#include "platform/core/Reflect.h"

struct DIRT_ZONE_state {
  static inline bool GRAZZ = false;  // true while the player car is inside a dirt zone

  static void statics(vk::FieldVisitor& v) { v("GRAZZ", GRAZZ); }
};
