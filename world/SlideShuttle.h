#pragma once
// Keeps sliding traffic (MOVE_TRAFFIC: a ferry, a barge, a train) on what carries it: once the
// object has gone `length` metres along its heading from the start of its run, it is put at the
// end of the run and turned to face back along the same line (level sideways, so a train on a
// grade keeps to its rails), and runs back.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class SlideShuttle : public vk::Component {
  VK_COMPONENT(SlideShuttle)
  float length = 100;  // m, from one turn to the next

  void fields(vk::FieldVisitor& v) override { v("length", length); }
  void on_start() override;
  void on_late_update() override;  // after MOVE_TRAFFIC's move

 private:
  vk::Vec3 start_;
  vk::Vec3 heading_;
};
