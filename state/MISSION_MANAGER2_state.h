#pragma once
// Class-wide fields of MISSION_MANAGER2, the ones other systems read and write.
#include "platform/core/Reflect.h"

struct MISSION_MANAGER2_state {
  static inline int ZADANIE_COMPLETE = 0;  // 1: the current stage of the second map's mission is done

  static void statics(vk::FieldVisitor& v) { v("ZADANIE_COMPLETE", ZADANIE_COMPLETE); }
};
