#pragma once
// Class-wide fields of LOCATION_MANAGER, the ones other systems read and write.
#include "platform/core/Reflect.h"

struct LOCATION_MANAGER_state {
  static inline int CURRENT_MAP = 0;  // map in use: 0 first, 1 second, 2 winter; event scenes count as 1

  static void statics(vk::FieldVisitor& v) { v("CURRENT_MAP", CURRENT_MAP); }
};
