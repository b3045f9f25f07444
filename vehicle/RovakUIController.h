#pragma once
// One touch button of the driving controls (gas, brake, arrows, handbrake, boost, shift): its
// analogue value `input` rises towards 1 while pressed and falls back when released.
#include "platform/core/Component.h"

class RovakUIController : public vk::Component {
  VK_COMPONENT(RovakUIController)
  static inline bool press = false;  // the pressed state of the last button updated

  float input = 0;
  float sensitivity = 5;  // units of input per second
  bool pressing = false;

  static void statics(vk::FieldVisitor& v) { v("press", press); }
  void fields(vk::FieldVisitor& v) override;

  void on_create() override;
  void on_pointer_down() override { pressing = true; }
  void on_pointer_up() override { pressing = false; }
  void on_update() override;
  // Drops the pressed state and the value at once (pause, event end).
  void reset() { pressing = false, input = 0; }
};
