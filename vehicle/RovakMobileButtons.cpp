/*
 * Resets six touch controls in one loop, passing over those not set.
 */
#include "vehicle/RovakMobileButtons.h"

#include "platform/core/Registry.h"

VK_REGISTER(RovakMobileButtons);

void RovakMobileButtons::reset_buttons() {
  for (auto* b : {&gasPedal, &brakePedal, &leftArrow, &rightArrow, &handbrakeGui, &boostGui})
    if (*b) (*b)->reset();
}
