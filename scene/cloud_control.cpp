#include "scene/cloud_control.h"

#include "platform/core/Registry.h"
#include "platform/core/Time.h"

VK_REGISTER(cloud_control);

void cloud_control::on_late_update() {
  rot += 2 * vk::Time::delta();
  transform().set_rotation(vk::Quat::euler(18, rot, 0));
}
