/*
 * Works out, from the destination and the object's position, a level velocity that eases off near
 * the goal; nothing here moves the object or clears the destination on arrival.
 */
#include "platform/nav/NavAgent.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Registry.h"
#include "platform/core/Transform.h"

namespace vk {

VK_REGISTER(NavAgent);

void NavAgent::fields(FieldVisitor& v) {
  v("radius", radius);
  v("height", height);
  v("speed", speed);
  v("acceleration", acceleration);
  v("stopping_distance", stopping_distance);
  v("avoidance_priority", avoidance_priority);
}

void NavAgent::set_destination(Vec3 target) {
  destination_ = target;
  has_destination_ = true;
}

float NavAgent::remaining_distance() const {
  if (!has_destination_) return 0;
  Vec3 d = destination_ - transform().position();
  d.y = 0;
  return d.length();
}

Vec3 NavAgent::desired_velocity() const {
  if (!has_destination_) return {};
  Vec3 d = destination_ - transform().position();
  d.y = 0;
  const float left = d.length() - stopping_distance;
  if (left <= 0 || d.length() < 1e-4f) return {};
  // The fastest speed from which the agent can still stop at the destination.
  const float arrive = std::sqrt(2 * std::max(acceleration, 0.0f) * left);
  // With acceleration 8, 1 m left allows 4 m/s, so the default speed of 3.5 holds; 0.25 m left
  // allows only 2.
  return d * (std::min(speed, arrive) / d.length());
}

}  // namespace vk
