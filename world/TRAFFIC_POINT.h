#pragma once
// A traffic spawn point: a trigger on the road that makes one traffic car when the player drives
// through it fast enough, at most one car per pass and one per cool-down in the whole world.
#include <vector>

#include "platform/core/Component.h"

class TRAFFIC_POINT : public vk::Component {
  VK_COMPONENT(TRAFFIC_POINT)
  std::vector<vk::PrefabRef> TRAFFIC_CARS;  // templates to choose from
  int CURRENT_WAYPOINT = 0;                  // index of the waypoint at this point in its car's route
  bool create = false;                       // a car was made on this pass of the player

  static constexpr float kMinSpeed = 40;  // km/h
  static constexpr float kCooldown = 2;   // s

  void fields(vk::FieldVisitor& v) override {
    v("TRAFFIC_CARS", TRAFFIC_CARS);
    v("CURRENT_WAYPOINT", CURRENT_WAYPOINT);
    v("create", create);
  }
  void on_trigger_enter(vk::Collider& other) override;
  void on_trigger_exit(vk::Collider& other) override;
};
