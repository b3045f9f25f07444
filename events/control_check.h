#pragma once
// Keeps the touch-controls canvas drawn: switched off and on once when the game is first found
// paused (forcing a redraw), and back on when the game runs again.
#include "platform/core/Component.h"

class control_check : public vk::Component {
  VK_COMPONENT(control_check)
  int hh = 0;  // 1 once the canvas was redrawn for a pause

  void fields(vk::FieldVisitor& v) override { v("hh", hh); }
  void on_update() override;
};
