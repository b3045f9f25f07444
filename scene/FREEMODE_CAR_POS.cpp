#include "scene/FREEMODE_CAR_POS.h"

#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/physics/Rigidbody.h"
#include "scene/LOCATION_MANAGER.h"

VK_REGISTER(FREEMODE_CAR_POS);

void FREEMODE_CAR_POS::on_start() {
  if (!keep_) {
    const int map = LOCATION_MANAGER::CURRENT_MAP;
    const std::vector<SpawnPoint>& table = map == 1 ? MAP1 : map == 2 ? MAP2 : MAP0;
    int& drawn = map == 1 ? RNDA : RND;
    drawn = vk::Random::range(0, int(table.size()));
    if (!table.empty()) place(table[drawn].position, table[drawn].yaw);
  }
  set_enabled(false);
}

void FREEMODE_CAR_POS::place(vk::Vec3 position, float yaw) {
  transform().set_position_and_rotation(position, vk::Quat::euler(0, yaw, 0));
  if (auto* body = get_component<vk::Rigidbody>()) {
    body->set_velocity({});
    body->set_angular_velocity({});
  }
}
