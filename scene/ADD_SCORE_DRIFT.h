#pragma once
// A bonus gate on the drift ice: sliding through it adds a bonus to the current slide, which the
// scene manager's drift step collects through DRIFT_MULT.
#include "events/EventKit.h"
#include "platform/core/Component.h"

class ADD_SCORE_DRIFT : public vk::Component {
  VK_COMPONENT(ADD_SCORE_DRIFT)
  static inline bool DRIFT_MULT = false;  // a bonus is pending
  vk::ClipRef FIND;                       // the gate's sound
  bool EXT = false;                       // the car is inside

  static void statics(vk::FieldVisitor& v) { v("DRIFT_MULT", DRIFT_MULT); }
  void fields(vk::FieldVisitor& v) override {
    v("FIND", FIND);
    v("EXT", EXT);
  }
  void on_trigger_enter(vk::Collider& other) override;
  void on_trigger_exit(vk::Collider& other) override;

 private:
  events::PlayerPresence presence_;
};
