#pragma once
// Class-wide fields of DRIVER_XP, the ones other systems read and write.
#include "platform/core/Reflect.h"

struct DRIVER_XP_state {
  static inline int SET_PARAM = 0;  // 1: the upgrade screen asks the car to apply the upgrades again
  // Copies of the five upgrade levels 0..9; the car reads CARCAS_UPGRADE on crashes.
  static inline int SPEED_UPGARDE = 0;
  static inline int ENGINE_UPGRADE = 0;
  static inline int BRAKE_UPGRADE = 0;
  static inline int STEER_UPGRADE = 0;
  static inline int CARCAS_UPGRADE = 0;

  static void statics(vk::FieldVisitor& v) {
    v("SET_PARAM", SET_PARAM);
    v("SPEED_UPGARDE", SPEED_UPGARDE);
    v("ENGINE_UPGRADE", ENGINE_UPGRADE);
    v("BRAKE_UPGRADE", BRAKE_UPGRADE);
    v("STEER_UPGRADE", STEER_UPGRADE);
    v("CARCAS_UPGRADE", CARCAS_UPGRADE);
  }
};
