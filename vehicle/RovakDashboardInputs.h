#pragma once
// Dashboard values published by the player car's controller, the two dashboard needles, and the
// digital readout of speed and gear that every view of the car shows.
#include "platform/core/Component.h"

class RovakDashboardInputs : public vk::Component {
  VK_COMPONENT(RovakDashboardInputs)
  float RPM = 0;
  float KMH = 0;
  float Gear = 0;      // -1 reverse
  bool NGear = false;  // shifting
  bool ABS = false, ESP = false, Park = false, Headlights = false;
  vk::Ref<vk::GameObject> RPMNeedle, KMHNeedle;
  vk::Ref<vk::GameObject> KMHText, GearText;  // optional readout, written after every frame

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
    v("KMHText", KMHText);
    v("GearText", GearText);
  }
  void on_late_update() override;
};
