#pragma once
// The cockpit's boost button.
#include "platform/core/Component.h"

class BOOST_BUTTON : public vk::Component {
  VK_COMPONENT(BOOST_BUTTON)
  // 1 once the story has unlocked the boost; lives for the whole run, the player-data reset clears it.
  static inline int CHECK_REALTIME = 0;
  // Boost charge, 1 full; drops to -0.2 as a penalty after running dry while boosting.
  static inline float BOOST_FILL = 0;

  static void statics(vk::FieldVisitor& v) {
    v("CHECK_REALTIME", CHECK_REALTIME);
    v("BOOST_FILL", BOOST_FILL);
  }

  vk::Ref<vk::GameObject> AUDIO, FX, FX2;  // shown while boosting

  void fields(vk::FieldVisitor& v) override {
    v("AUDIO", AUDIO);
    v("FX", FX);
    v("FX2", FX2);
  }
  void on_start() override;
  void on_late_update() override;

 private:
  void effects(bool on);
};
