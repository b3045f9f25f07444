#pragma once
// The water and mud effects of the player car; decides when the car has drowned.
#include "platform/core/Component.h"

class WATER_CONTROL : public vk::Component {
  VK_COMPONENT(WATER_CONTROL)
  static inline int WATER_FALIED = 0;  // 1 once the car has sunk too deep (drowned)

  static void statics(vk::FieldVisitor& v) { v("WATER_FALIED", WATER_FALIED); }
};
