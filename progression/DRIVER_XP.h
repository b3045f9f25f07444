#pragma once
// Driver experience and the upgrade screen. Its class-wide fields are read by the car controller.
#include "platform/core/Component.h"

class DRIVER_XP : public vk::Component {
  VK_COMPONENT(DRIVER_XP)
  static inline int SET_PARAM = 0;       // 1: the upgrade screen asks the car to apply the upgrades again
  static inline int CARCAS_UPGRADE = 0;  // body upgrade level 0..9

  static void statics(vk::FieldVisitor& v) {
    v("SET_PARAM", SET_PARAM);
    v("CARCAS_UPGRADE", CARCAS_UPGRADE);
  }
};
