/*
 * Supplies settings and a gate that consults no clock; carController must be set before gate_open
 * is called.
 */
#include "events/RovakAICarController1.h"

#include "platform/core/Registry.h"

VK_REGISTER(RovakAICarController1);

AIRacer::Style RovakAICarController1::style() const { return {{false, 0, 0, 0}, true, kRaceStuck, 35, true}; }

bool RovakAICarController1::gate_open() const { return carController->canControl; }
