#include "world/TRAFFIC_POINT.h"

#include "platform/core/PrefabPool.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"
#include "state/GAME_MANAGER_state.h"
#include "state/MINIGAME_ZONE_state.h"
#include "state/RovakCarControllerV2_state.h"
#include "velkor/ids.h"
#include "world/AI_Traffic_Car_PRO.h"

VK_REGISTER(TRAFFIC_POINT);

void TRAFFIC_POINT::on_trigger_enter(vk::Collider& other) {
  if (other.game_object().tag != tags::kPlayerCollider || RovakCarControllerV2_state::my_speed <= kMinSpeed) return;
  if (create || MINIGAME_ZONE_state::IN_DRIFT_GAME || MINIGAME_ZONE_state::IN_RALLY_GAME ||
      GAME_MANAGER_state::TRAFFIC_TIMER != 0 || TRAFFIC_CARS.empty())
    return;
  const vk::PrefabRef& pick = TRAFFIC_CARS[size_t(vk::Random::range(0, int(TRAFFIC_CARS.size())))];
  vk::GameObject* car = vk::PrefabPool::get().take(pick.name, transform().position() + vk::Vec3{0, 2, 0},
                                                  transform().rotation());
  if (auto* ai = car ? car->get_component<AI_Traffic_Car_PRO>() : nullptr) ai->currentWaypoint = CURRENT_WAYPOINT + 1;
  GAME_MANAGER_state::TRAFFIC_TIMER = kCooldown;
  create = true;
}

void TRAFFIC_POINT::on_trigger_exit(vk::Collider& other) {
  if (other.game_object().tag == tags::kPlayerCollider) create = false;
}
