#include "world/SlideShuttle.h"

#include "platform/core/Registry.h"

VK_REGISTER(SlideShuttle);

void SlideShuttle::on_start() {
  start_ = transform().position();
  heading_ = transform().forward();
}

void SlideShuttle::on_late_update() {
  vk::Vec3 at = transform().position();
  if (vk::dot(at - start_, heading_) < length) return;
  start_ += heading_ * length;  // the overshoot is dropped, so the run keeps its ends at any frame rate
  heading_ = -heading_;
  transform().set_position_and_rotation(start_, vk::Quat::look_rotation(heading_));
}
