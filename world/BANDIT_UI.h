#pragma once
// The bandits' capture meter on the driving interface.
#include "platform/core/Component.h"
#include "state/BANDIT_UI_state.h"

class BANDIT_UI : public vk::Component, public BANDIT_UI_state {
  VK_COMPONENT(BANDIT_UI)
  void on_enable() override { fill = 0; }
  void on_late_update() override;
};
