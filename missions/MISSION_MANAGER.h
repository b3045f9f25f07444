#pragma once
// The first map's story-mission manager. BUSY and BUSY_NOW are shared by all three maps.
#include "platform/core/Component.h"

class MISSION_MANAGER : public vk::Component {
  VK_COMPONENT(MISSION_MANAGER)
  static inline int ZADANIE_COMPLETE = 0;  // 1: the current stage of the first map's mission is done
  static inline int BUSY = 0;              // 1 while a mission is in progress
  static inline int BUSY_NOW = 0;  // 1 while a mission panel waits for a button (the interface stays hidden)

  static void statics(vk::FieldVisitor& v) {
    v("ZADANIE_COMPLETE", ZADANIE_COMPLETE);
    v("BUSY", BUSY);
    v("BUSY_NOW", BUSY_NOW);
  }
};
