#include "world/TRAFFIC_DESTROYS.h"

#include "platform/core/PrefabPool.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "world/camera_distance.h"

VK_REGISTER(TRAFFIC_DESTROYS);

void TRAFFIC_DESTROYS::on_update() {
  if (vk::Time::frame_count() % kEvery != 0) return;
  distance = camera_distance(transform(), distance);
  if (distance > kFarther) vk::PrefabPool::get().give_back(&game_object());
}
