#pragma once
// Scrolls its renderer's main texture along u by the time since it started (a running line).
#include "platform/core/Component.h"

class line : public vk::Component {
  VK_COMPONENT(line)
  float gg = 0;  // scroll offset

  void fields(vk::FieldVisitor& v) override { v("gg", gg); }
  void on_late_update() override;
};
