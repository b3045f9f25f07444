#pragma once
// An AI racer without obstacle rays that drives whenever its car is controllable.
#include "events/AIRacer.h"

class RovakAICarController1 : public AIRacer {
  VK_COMPONENT(RovakAICarController1)

 protected:
  Style style() const override;
  bool gate_open() const override;
};
