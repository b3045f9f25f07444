#pragma once
// The drag scene's shift light on the shift-up button, its over-rev failure and overheat notice.
#include "platform/core/Component.h"

class PEREGREV : public vk::Component {
  VK_COMPONENT(PEREGREV)
  static inline int PRERGREv = 0;  // 1: an overheat event to show
  static inline int SHIFT = 0;     // 0 well below the limit, 2 approaching, 1 shift now, 3 over the limit

  vk::Ref<vk::GameObject> SHIFTUP, OBJ, OBJ2;
  float time = 0;   // overheat notice timer
  float time2 = 0;  // seconds over the rev limit

  static void statics(vk::FieldVisitor& v) {
    v("PRERGREv", PRERGREv);
    v("SHIFT", SHIFT);
  }
  void fields(vk::FieldVisitor& v) override;
  void on_create() override;
  void on_late_update() override;

 private:
  void light(vk::Color c);
};
