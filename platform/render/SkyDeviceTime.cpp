#include "platform/render/SkyDeviceTime.h"

#include <ctime>

#include "platform/core/Registry.h"
#include "platform/render/RenderSettings.h"

namespace vk {

VK_REGISTER(SkyDeviceTime);

void SkyDeviceTime::on_enable() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  RenderSettings& look = RenderSettings::get();
  look.sky_year = local.tm_year + 1900;
  look.sky_month = local.tm_mon + 1;
  look.sky_day = local.tm_mday;
  look.sky_hour = float(local.tm_hour) + float(local.tm_min) / 60 + float(local.tm_sec) / 3600;
}

}  // namespace vk
