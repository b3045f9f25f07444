#include "world/POLICE_TRIGGER.h"

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/physics/BoxCollider.h"
#include "state/GAME_MANAGER_state.h"
#include "state/RovakCarControllerV2_state.h"
#include "velkor/ids.h"

VK_REGISTER(POLICE_TRIGGER);

void POLICE_TRIGGER::fields(vk::FieldVisitor& v) {
  v("X", X);
  v("Y", Y);
  v("Z", Z);
  v("ROT", ROT);
  v("RND", RND);
  v("enter", enter);
  v("OBJ", OBJ);
}

void POLICE_TRIGGER::collider_on(bool on) {
  if (auto* box = get_component<vk::BoxCollider>()) box->set_enabled(on);
}

void POLICE_TRIGGER::on_trigger_enter(vk::Collider& other) {
  if (other.game_object().tag != tags::kPlayerCollider || GAME_MANAGER_state::CHASE != 1 || enter ||
      RovakCarControllerV2_state::my_speed <= kMinSpeed)
    return;
  RND = vk::Random::range(0, 2);
  if (RND != 1) return;
  if (!OBJ.empty()) engine().instantiate(OBJ.name, {X, Y, Z}, vk::Quat::euler(0, ROT, 0));
  collider_on(false);
  start_routine(rearm());
  enter = true;
}

vk::Routine POLICE_TRIGGER::rearm() {
  co_await vk::wait_seconds(kRearm);
  collider_on(true);
}

void POLICE_TRIGGER::RE() {
  collider_on(true);
  enter = false;
}
