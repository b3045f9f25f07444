#pragma once
// The pursuer: it keeps driving at its current waypoint object (which may move, a police car
// chasing the player) and recovers quickly when stuck. It may bring its own route.
#include "events/AIRacer.h"

class RovakAICarController3 : public AIRacer {
  VK_COMPONENT(RovakAICarController3)
  vk::Ref<RovakAIWaypointsContainer> CUSTOM_WAYPOINTS;  // a route of its own, instead of the scene's

  void fields(vk::FieldVisitor& v) override {
    AIRacer::fields(v);
    v("CUSTOM_WAYPOINTS", CUSTOM_WAYPOINTS);
  }

 protected:
  Style style() const override;
  bool gate_open() const override;
  RovakAIWaypointsContainer* pick_route() override;
};
