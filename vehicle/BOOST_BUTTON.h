#pragma once
// The cockpit's boost button.
#include "platform/core/Component.h"

class BOOST_BUTTON : public vk::Component {
  VK_COMPONENT(BOOST_BUTTON)
  // 1 once the story has unlocked the boost; lives for the whole run, the player-data reset clears it.
  static inline int CHECK_REALTIME = 0;

  static void statics(vk::FieldVisitor& v) { v("CHECK_REALTIME", CHECK_REALTIME); }
};
