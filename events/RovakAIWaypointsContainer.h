#pragma once
// The route AI racers drive: waypoint objects in driving order, lapped.
#include <vector>

#include "platform/core/Component.h"

class RovakAIWaypointsContainer : public vk::Component {
  VK_COMPONENT(RovakAIWaypointsContainer)
  std::vector<vk::Ref<vk::GameObject>> waypoints;

  void fields(vk::FieldVisitor& v) override { v("waypoints", waypoints); }
};
