#pragma once
// Sets the sky's date and time to the device's local date and time whenever it is enabled.
#include "platform/core/Component.h"

namespace vk {

class SkyDeviceTime : public Component {
  VK_COMPONENT(SkyDeviceTime)

  void on_enable() override;
};

}  // namespace vk
