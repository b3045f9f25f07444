#pragma once
// The police pursuit's controller: owns the wanted state.
#include "platform/core/Component.h"

class POLICE_CONTROL : public vk::Component {
  VK_COMPONENT(POLICE_CONTROL)
  static inline int WANTED = 0;          // 1 while the player is wanted
  static inline float wanted_timer = 0;  // remaining wanted seconds; 0 when not wanted

  static void statics(vk::FieldVisitor& v) {
    v("WANTED", WANTED);
    v("wanted_timer", wanted_timer);
  }
};
