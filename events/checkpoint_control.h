#pragma once
// The checkpoint counter of championship and rally levels: the finish line opens (ALL_DONE) once
// every checkpoint of the level has been passed, in any order. Its text reads "taken/all".
#include "platform/core/Component.h"

class checkpoint_control : public vk::Component {
  VK_COMPONENT(checkpoint_control)
  static inline int CURRENT_CHECKPOINT = 0;  // checkpoints passed
  static inline int ALL_DONE = 0;            // 1 once all are passed

  int ALL_CHECKOINTS = 0;  // checkpoints of the level

  static void statics(vk::FieldVisitor& v) {
    v("CURRENT_CHECKPOINT", CURRENT_CHECKPOINT);
    v("ALL_DONE", ALL_DONE);
  }
  void fields(vk::FieldVisitor& v) override { v("ALL_CHECKOINTS", ALL_CHECKOINTS); }

  void on_start() override;
  void on_late_update() override;
};
