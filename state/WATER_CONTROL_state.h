#pragma once
// Class-wide fields of WATER_CONTROL, the ones other systems read and write.
#include "platform/core/Reflect.h"
#include "state/SceneStart.h"

struct WATER_CONTROL_state {
  static inline int WATER_FALIED = 0;  // 1 once the car has sunk too deep (drowned)

  static void statics(vk::FieldVisitor& v) { v("WATER_FALIED", WATER_FALIED); }
  static void scene_start() { WATER_FALIED = 0; }
};
