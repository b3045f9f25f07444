#pragma once
// Class-wide fields of MISSION_MANAGER, the ones other systems read and write.
#include "platform/core/Reflect.h"
#include "state/SceneStart.h"

struct MISSION_MANAGER_state {
  static inline int ZADANIE_COMPLETE = 0;  // 1: the current stage of the first map's mission is done
  static inline int BUSY = 0;              // 1 while a mission is in progress
  static inline int BUSY_NOW = 0;  // 1 while a mission panel waits for a button (the interface stays hidden)

  static void statics(vk::FieldVisitor& v) {
    v("ZADANIE_COMPLETE", ZADANIE_COMPLETE);
    v("BUSY", BUSY);
    v("BUSY_NOW", BUSY_NOW);
  }
  static void scene_start() { BUSY = BUSY_NOW = 0; }
};
