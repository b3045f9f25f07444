#include "world/Wander1.h"

#include <algorithm>

#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"

VK_REGISTER(Wander1);

void Wander1::fields(vk::FieldVisitor& v) {
  v("speed", speed);
  v("directionChangeInterval", directionChangeInterval);
  v("maxHeadingChange", maxHeadingChange);
  v("controller", controller);
  v("heading", heading);
  v("targetRotation", targetRotation);
}

void Wander1::on_create() {
  controller = get_component<vk::CharacterController>();
  heading = float(vk::Random::range(0, 360));
  transform().set_euler_angles({0, heading, 0});
  start_routine(turn_now_and_then());
}

vk::Routine Wander1::turn_now_and_then() {
  for (;;) {
    new_heading();
    co_await vk::wait_seconds(directionChangeInterval);
  }
}

void Wander1::new_heading() {
  const float low = std::clamp(heading - maxHeadingChange, 0.0f, 360.0f);
  const float high = std::clamp(heading + maxHeadingChange, 0.0f, 360.0f);
  heading = vk::Random::range(low, high);
  targetRotation = {0, heading, 0};
}

void Wander1::on_late_update() {
  const float dt = vk::Time::delta();
  transform().set_rotation(vk::slerp(transform().rotation(), vk::Quat::euler(targetRotation), dt * directionChangeInterval));
  if (auto* cc = controller.get(); cc && cc->enabled()) {
    const vk::Vec3 forward = transform().forward();
    cc->simple_move(forward * (speed * 2));
    cc->simple_move(forward * (speed * 2.5f));
  }
}
