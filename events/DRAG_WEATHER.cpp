/*
 * One draw at creation decides both the skybox and the rain particles, so the two agree.
 */
#include "events/DRAG_WEATHER.h"

#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/render/RenderSettings.h"

VK_REGISTER(DRAG_WEATHER);

void DRAG_WEATHER::on_create() {
  RND = vk::Random::range(0, 2);
  vk::RenderSettings::get().skybox = RND == 1 ? RAIN : NIGHT;
  if (RAIN_FX) RAIN_FX->set_active(RND == 1);
}
