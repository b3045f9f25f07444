#pragma once
// The police arrest meter on the driving interface.
#include "platform/core/Component.h"
#include "state/POLICE_UI_state.h"

class POLICE_UI : public vk::Component, public POLICE_UI_state {
  VK_COMPONENT(POLICE_UI)
  void on_start() override { fill = 0; }
  void on_late_update() override;
};
