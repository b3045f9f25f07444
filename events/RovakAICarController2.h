#pragma once
// The drag opponent: it waits for the countdown and the drag clock, and looks for obstacles only
// on the drag strip.
#include "events/AIRacer.h"

class RovakAICarController2 : public AIRacer {
  VK_COMPONENT(RovakAICarController2)

 protected:
  Style style() const override;
  bool gate_open() const override;
};
