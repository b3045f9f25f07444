#pragma once
// A trigger volume that slows AI racers down to its target speed (a tight bend, a jump).
#include "platform/core/Component.h"

class RovakAIBrakeZone : public vk::Component {
  VK_COMPONENT(RovakAIBrakeZone)
  float targetSpeed = 50;  // km/h, the highest speed wanted inside

  void fields(vk::FieldVisitor& v) override { v("targetSpeed", targetSpeed); }
};
