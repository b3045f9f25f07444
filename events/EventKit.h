#pragma once
// The player-car test the event trigger zones share.
#include "platform/core/Component.h"

namespace vk {
class Collider;
}

namespace events {

// True for a collider of the player car: the collider's object or the object owning its body is
// tagged "PLAYER" (the car's colliders sit on child objects of the tagged root).
bool is_player(const vk::Collider& c);

// Counts the player car's colliders inside a trigger, so that a car made of several colliders
// enters and leaves once.
class PlayerPresence {
 public:
  bool enter(const vk::Collider& c);  // true when the car has just come in
  void exit(const vk::Collider& c);
  bool inside() const { return inside_ > 0; }

 private:
  int inside_ = 0;
};

}  // namespace events
