#pragma once
// A trigger volume on muddy ground.
#include "platform/core/Component.h"

class DIRT_ZONE : public vk::Component {
  VK_COMPONENT(DIRT_ZONE)
  static inline bool GRAZZ = false;  // true while the player car is inside a dirt zone

  static void statics(vk::FieldVisitor& v) { v("GRAZZ", GRAZZ); }
};
