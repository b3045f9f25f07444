#pragma once
// Marks the group of the manual shift buttons on the driving screen; the buttons act themselves.
#include "platform/core/Component.h"

class SHIFT_BUTTONS : public vk::Component {
  VK_COMPONENT(SHIFT_BUTTONS)
};
