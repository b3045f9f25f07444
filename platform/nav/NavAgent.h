#pragma once
// A path agent: the velocity it wants to move at towards its destination. It steers straight at
// the destination (the open ground of the driving scenes needs no planned path), slows down on
// arrival as its acceleration allows and stops within the stopping distance. The agent does not
// move its object; whoever carries it follows desired_velocity().
#include "platform/core/Component.h"

namespace vk {

class NavAgent : public Component {
  VK_COMPONENT(NavAgent)
  float radius = 0.5f;
  float height = 2;
  float speed = 3.5f;           // m/s
  float acceleration = 8;       // m/s², also the braking towards the destination
  float stopping_distance = 0;  // m
  int avoidance_priority = 50;

  void fields(FieldVisitor& v) override;

  void set_destination(Vec3 target);
  bool has_destination() const { return has_destination_; }
  Vec3 destination() const { return destination_; }
  void reset_path() { has_destination_ = false; }

  // World-space velocity towards the destination, on the ground plane; zero without one.
  Vec3 desired_velocity() const;
  // Distance to the destination on the ground plane; 0 without one.
  float remaining_distance() const;

 private:
  Vec3 destination_;
  bool has_destination_ = false;
};

}  // namespace vk
