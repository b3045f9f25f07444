#pragma once
// The second map's story-mission manager. It keeps its own stage flag; BUSY and BUSY_NOW are the
// first map's, shared by all three maps.
#include "platform/core/Component.h"

class MISSION_MANAGER2 : public vk::Component {
  VK_COMPONENT(MISSION_MANAGER2)
  static inline int ZADANIE_COMPLETE = 0;  // 1: the current stage of the second map's mission is done

  static void statics(vk::FieldVisitor& v) { v("ZADANIE_COMPLETE", ZADANIE_COMPLETE); }
};
