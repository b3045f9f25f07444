#include "platform/services/Services.h"

#include "platform/services/Device.h"

namespace vk {

Services& services() {
  static Services s;
  return s;
}

Vec2 screen_size() {
  ScreenSize s = services().device ? services().device->screen_size() : ScreenSize{};
  return {static_cast<float>(s.width), static_cast<float>(s.height)};
}

}  // namespace vk
