#include "scene/DIRT_ZONE.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "velkor/ids.h"

VK_REGISTER(DIRT_ZONE);

namespace {
bool player(const vk::Collider& c) { return c.game_object().tag == tags::kPlayerCollider; }
}  // namespace

void DIRT_ZONE::on_start() { GRAZZ = false; }

// Leaving either of two overlapping zones clears the flag even while the car is in the other: the
// engine may report the other zone's stay after this exit in the same step, so a stay in the step
// of an exit does not set it again. The next step's stay does.
void DIRT_ZONE::on_trigger_stay(vk::Collider& other) {
  if (player(other) && vk::Time::time() != left_at_) GRAZZ = true;
}

void DIRT_ZONE::on_trigger_exit(vk::Collider& other) {
  if (!player(other)) return;
  GRAZZ = false;
  for (DIRT_ZONE* zone : engine().find_components<DIRT_ZONE>()) zone->left_at_ = vk::Time::time();
}
