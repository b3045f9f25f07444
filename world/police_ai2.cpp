#include "world/police_ai2.h"

#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"
#include "state/GAME_MANAGER_state.h"
#include "velkor/ids.h"

VK_REGISTER(police_ai2);

void police_ai2::on_trigger_enter(vk::Collider& other) {
  if (other.game_object().tag == tags::kPlayerCollider && GAME_MANAGER_state::CHASE == 0) GAME_MANAGER_state::CHASE = 1;
}
