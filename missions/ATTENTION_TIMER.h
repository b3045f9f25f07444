#pragma once
// The speed-checkpoint progress bar: its image fills to the class-wide attention_timer, which the
// mission checkpoints raise and the mission manager reads.
#include "platform/core/Component.h"

class ATTENTION_TIMER : public vk::Component {
  VK_COMPONENT(ATTENTION_TIMER)
  static inline float attention_timer = 0;
  static void statics(vk::FieldVisitor& v) { v("attention_timer", attention_timer); }
  void on_start() override { attention_timer = 0; }
  void on_late_update() override;
};
