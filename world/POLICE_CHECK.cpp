#include "world/POLICE_CHECK.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "world/camera_distance.h"

VK_REGISTER(POLICE_CHECK);

void POLICE_CHECK::on_update() {
  if (vk::Time::frame_count() % kEvery != 0) return;
  dist = camera_distance(transform(), dist);
  if (dist > kFarther) engine().destroy(&game_object());
}
