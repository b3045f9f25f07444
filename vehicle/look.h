#pragma once
// Touch free look on the main camera: dragging turns the view around the car. The scene manager
// switches it on for photo mode.
#include "platform/core/Component.h"

class look : public vk::Component {
  VK_COMPONENT(look)
  static inline float ANGLE = 0;  // free-look hold
  static inline float GAS = 0;    // the car's inputs, written by the car controller every 15th frame
  static inline float STEER = 0;

  static void statics(vk::FieldVisitor& v) {
    v("ANGLE", ANGLE);
    v("GAS", GAS);
    v("STEER", STEER);
  }
};
