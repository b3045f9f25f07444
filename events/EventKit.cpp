#include "events/EventKit.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "velkor/ids.h"

namespace events {

bool is_player(const vk::Collider& c) {
  if (c.game_object().tag == tags::kPlayerCollider) return true;
  const vk::Rigidbody* body = c.attached_rigidbody();
  return body && body->game_object().tag == tags::kPlayerCollider;
}

bool PlayerPresence::enter(const vk::Collider& c) {
  if (!is_player(c)) return false;
  return ++inside_ == 1;
}

void PlayerPresence::exit(const vk::Collider& c) {
  // An exit without a counted entry must not push the count below zero, or the next entry would be
  // missed.
  if (is_player(c) && inside_ > 0) --inside_;
}

}  // namespace events
