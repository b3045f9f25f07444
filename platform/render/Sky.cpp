#include "platform/render/Sky.h"

#include "platform/render/RenderService.h"

namespace vk {
namespace {

std::shared_ptr<Material> shown_sky() {
  const MaterialRef& sky = RenderSettings::get().skybox;
  return sky.empty() ? nullptr : RenderService::get().material(sky.name);
}

}  // namespace

bool sky_is_night() {
  float hour = RenderSettings::get().sky_hour;
  if (hour >= 0) return hour < kSunrise || hour >= kSunset;
  auto sky = shown_sky();
  return sky && sky->night;
}

int sky_weather() {
  auto sky = shown_sky();
  return sky ? sky->sky_weather : 0;
}

}  // namespace vk
