#include "scene/HAZE_CONTROL.h"

#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "vehicle/RovakCarControllerV2.h"

VK_REGISTER(HAZE_CONTROL);

void HAZE_CONTROL::on_update() {
  if (vk::Time::frame_count() % 35 != 0 || !HAZE) return;
  HAZE->set_active(RovakCarControllerV2::my_speed <= 30);
}
