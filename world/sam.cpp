#include "world/sam.h"

#include "platform/core/Registry.h"
#include "platform/core/Time.h"

VK_REGISTER(sam);
VK_REGISTER(sam1);
VK_REGISTER(sam2);
VK_REGISTER(sam3);
VK_REGISTER(bird);

void LoopingMover::on_late_update() {
  transform().translate(velocity() * vk::Time::delta(), true);
  if (past_end()) transform().set_position(start_pos);
}

void bird::on_late_update() {
  const float dt = vk::Time::delta();
  transform().set_local_rotation(transform().local_rotation() * vk::Quat::euler(0, kTurn * dt, 0));
  transform().translate(transform().forward() * (kSpeed * dt), true);
}
