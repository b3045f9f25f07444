#pragma once
// Groups the touch controls of the driving interface; the player car's controller finds it at
// start and reads the buttons' values. Any button may be absent.
#include "platform/core/Component.h"
#include "vehicle/RovakUIController.h"

class RovakMobileButtons : public vk::Component {
  VK_COMPONENT(RovakMobileButtons)
  vk::Ref<RovakUIController> gasPedal, brakePedal, leftArrow, rightArrow, handbrakeGui, boostGui;
  vk::Ref<vk::GameObject> steeringWheel;  // the on-screen steering wheel's image

  void fields(vk::FieldVisitor& v) override {
    v("gasPedal", gasPedal);
    v("brakePedal", brakePedal);
    v("leftArrow", leftArrow);
    v("rightArrow", rightArrow);
    v("handbrakeGui", handbrakeGui);
    v("boostGui", boostGui);
    v("steeringWheel", steeringWheel);
  }
  // Zeroes every button's pressed value (pause, event end).
  void reset_buttons();
  static float value(const vk::Ref<RovakUIController>& b) { return b ? b->input : 0; }
};
