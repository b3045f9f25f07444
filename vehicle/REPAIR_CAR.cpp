#include "vehicle/REPAIR_CAR.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "state/GAME_MANAGER_state.h"
#include "vehicle/RovakCamManager.h"
#include "vehicle/RovakCarControllerV2.h"
#include "velkor/ids.h"

VK_REGISTER(REPAIR_CAR);

void REPAIR_CAR::on_start() { PLAYER = engine().find_with_tag(tags::kPlayerCollider); }

void REPAIR_CAR::marker(bool on) {
  if (auto* r = get_component<vk::MeshRenderer>()) r->set_enabled(on);
  if (MESH) MESH->set_active(on);
}

void REPAIR_CAR::on_trigger_enter(vk::Collider& other) {
  if (!PLAYER || &other.game_object() != PLAYER.get()) return;
  if (GAME_MANAGER_state::CAR_LEVEL_ >= 1 || ENTER) return;
  if (!REPAIR_SND.empty()) {
    vk::Camera* cam = vk::Camera::main();
    vk::AudioSource::play_clip_at_point(REPAIR_SND.name,
                                        cam ? cam->transform().position() : transform().position());
  }
  GAME_MANAGER_state::CAR_LEVEL_ = 1;
  // The player car is the controller on the tagged collider's body.
  vk::Rigidbody* body = other.attached_rigidbody();
  if (auto* car = body ? body->get_component<RovakCarControllerV2>() : nullptr) car->REPAIR();
  if (auto* cams = engine().find_component<RovakCamManager>()) cams->REPAIR();
  marker(false);
  ENTER = true;
  start_routine(rest());
}

vk::Routine REPAIR_CAR::rest() {
  // Real time lets the rest run out even while game time stands still.
  co_await vk::wait_realtime(5);
  marker(true);
  ENTER = false;
}
