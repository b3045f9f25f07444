#pragma once
// Class-wide fields of RovakCarControllerV2, the ones other systems read and write.
#include "platform/core/Reflect.h"

struct RovakCarControllerV2_state {
  static inline float my_speed = 0;  // player car speed in km/h, copied every frame
  static inline float my_rpm = 0;    // engine speed in rpm, copied every frame
  static inline int in_air = 0;      // 0 grounded (or acknowledged), 1 airborne, 2 landed
  static inline int IN_WATER = 0;    // 1 while the car is in deep water (written by the water controller)
  static inline float BOOST_ =
      0;  // boost multiplier of the last torque step; 1 no boost, 0 before the first step
  static inline bool GEAR = false;    // reverse gear engaged, refreshed every 15th frame
  static inline bool ON_ICE = false;  // skidding on the ice of the snow map

  static void statics(vk::FieldVisitor& v) {
    v("my_speed", my_speed);
    v("my_rpm", my_rpm);
    v("in_air", in_air);
    v("IN_WATER", IN_WATER);
    v("BOOST_", BOOST_);
    v("GEAR", GEAR);
    v("ON_ICE", ON_ICE);
  }
};
