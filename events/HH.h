#pragma once
// Marks the route the free-ride world's AI racer follows (the object also carries a
// RovakAIWaypointsContainer).
#include "platform/core/Component.h"

class HH : public vk::Component {
  VK_COMPONENT(HH)
};
