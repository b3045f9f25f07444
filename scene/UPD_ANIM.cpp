#include "scene/UPD_ANIM.h"

#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "state/RovakCarControllerV2_state.h"

VK_REGISTER(UPD_ANIM);

void UPD_ANIM::on_update() {
  if (!ANIM || vk::Time::frame_count() % kEvery != 0) return;
  const float kmh = RovakCarControllerV2_state::my_speed;
  ANIM->speed = kmh < 2 ? 0.2f : kmh / 20;
}
