#pragma once
// The cockpit's boost button.
#include "platform/core/Component.h"
#include "state/BOOST_BUTTON_state.h"

class BOOST_BUTTON : public vk::Component, public BOOST_BUTTON_state {
  VK_COMPONENT(BOOST_BUTTON)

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
