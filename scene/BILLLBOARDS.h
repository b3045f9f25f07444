#pragma once
// A mission's progress bar: its image fills to the class-wide billboard value every frame.
#include "platform/core/Component.h"
#include "state/BILLLBOARDS_state.h"

class BILLLBOARDS : public vk::Component, public BILLLBOARDS_state {
  VK_COMPONENT(BILLLBOARDS)
  void on_start() override;
  void on_late_update() override;
};
