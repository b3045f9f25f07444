#pragma once
// Class-wide fields of BOOST_BUTTON, the ones other systems read and write.
#include "platform/core/Reflect.h"

struct BOOST_BUTTON_state {
  // 1 once the story has unlocked the boost; lives for the whole run, the player-data reset clears it.
  static inline int CHECK_REALTIME = 0;
  // Boost charge, 1 full; drops to -0.2 as a penalty after running dry while boosting.
  static inline float BOOST_FILL = 0;

  static void statics(vk::FieldVisitor& v) {
    v("CHECK_REALTIME", CHECK_REALTIME);
    v("BOOST_FILL", BOOST_FILL);
  }
};
