#include "scene/rotate.h"

#include "platform/core/Registry.h"
#include "platform/core/Time.h"

VK_REGISTER(rotate);

void rotate::on_update() {
  const float dt = vk::Time::delta();
  transform().rotate({rotation_x * dt, rotation_y * dt, rotation_z * dt}, true);
}
