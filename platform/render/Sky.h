#pragma once
// What the sky reports to the things that follow it (SkyFade): night or day, from its clock when
// one was set (SkyDeviceTime) or else from the sky material it shows, and its weather.
#include "platform/render/RenderSettings.h"

namespace vk {

// Hours of the sky's clock that count as day.
constexpr float kSunrise = 6, kSunset = 20;

bool sky_is_night();
int sky_weather();  // Material::sky_weather of the sky shown; 0 (clear) without one

}  // namespace vk
