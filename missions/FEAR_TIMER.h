#pragma once
// Sustained-speed meter: fills in 30 s above 100 km/h, drains in 80 s below; full, it completes
// the first map's current stage. Its image shows the meter.
#include "platform/core/Component.h"

class FEAR_TIMER : public vk::Component {
  VK_COMPONENT(FEAR_TIMER)
  float TIMER = 0;

  void fields(vk::FieldVisitor& v) override { v("TIMER", TIMER); }
  void on_start() override { TIMER = 0; }
  void on_late_update() override;
};
