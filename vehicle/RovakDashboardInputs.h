#pragma once
// Dashboard values published by the player car's controller, and the two dashboard needles.
#include "platform/core/Component.h"

class RovakDashboardInputs : public vk::Component {
  VK_COMPONENT(RovakDashboardInputs)
  float RPM = 0;
  float KMH = 0;
  float Gear = 0;      // -1 reverse
  bool NGear = false;  // shifting
  bool ABS = false, ESP = false, Park = false, Headlights = false;
  vk::Ref<vk::GameObject> RPMNeedle, KMHNeedle;

  void fields(vk::FieldVisitor& v) override {
    v("RPM", RPM);
    v("KMH", KMH);
    v("Gear", Gear);
    v("NGear", NGear);
    v("ABS", ABS);
    v("ESP", ESP);
    v("Park", Park);
    v("Headlights", Headlights);
    v("RPMNeedle", RPMNeedle);
    v("KMHNeedle", KMHNeedle);
  }
};
