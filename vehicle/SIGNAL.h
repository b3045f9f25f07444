#pragma once
// The horn button: its own sound source plays while the button is held.
#include "platform/core/Component.h"

class SIGNAL : public vk::Component {
  VK_COMPONENT(SIGNAL)
  void on_pointer_down() override { horn(true); }
  void on_pointer_up() override { horn(false); }

 private:
  void horn(bool on);
};
