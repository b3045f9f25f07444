#include "scene/LOCK_POS.h"

#include "platform/core/Registry.h"

VK_REGISTER(LOCK_POS);

void LOCK_POS::on_create() {
  const vk::Vec3 p = transform().local_position();
  position_x = p.x;
  position_y = p.y;
  position_z = p.z;
}

void LOCK_POS::on_late_update() { transform().set_local_position({position_x, position_y, position_z}); }
