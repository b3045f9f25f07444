#pragma once
// The engine-start hint: once the start button is pressed its image fills and the hint goes away.
#include "platform/core/Component.h"

class engine_start : public vk::Component {
  VK_COMPONENT(engine_start)
  int start = 0;
  void fields(vk::FieldVisitor& v) override { v("start", start); }
  static void handlers(vk::Handlers<engine_start>& h) { h("START_ENGINE", &engine_start::START_ENGINE); }
  void START_ENGINE() { start = 1; }
  void on_late_update() override;
};
