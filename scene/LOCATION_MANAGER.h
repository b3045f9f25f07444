#pragma once
// Sets up the free-ride world's map and the spawn point; owns the current map.
#include "platform/core/Component.h"

class LOCATION_MANAGER : public vk::Component {
  VK_COMPONENT(LOCATION_MANAGER)
  static inline int CURRENT_MAP = 0;  // map in use: 0 first, 1 second, 2 winter; event scenes count as 1

  static void statics(vk::FieldVisitor& v) { v("CURRENT_MAP", CURRENT_MAP); }
};
