#pragma once
// Class-wide fields of DRIVER_XP, the ones other systems read and write.
#include "platform/core/Reflect.h"

struct DRIVER_XP_state {
  static inline int SET_PARAM = 0;       // 1: the upgrade screen asks the car to apply the upgrades again
  static inline int CARCAS_UPGRADE = 0;  // body upgrade level 0..9

  static void statics(vk::FieldVisitor& v) {
    v("SET_PARAM", SET_PARAM);
    v("CARCAS_UPGRADE", CARCAS_UPGRADE);
  }
};
