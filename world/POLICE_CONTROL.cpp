#include "world/POLICE_CONTROL.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "world/camera_distance.h"
#include "state/GAME_MANAGER_state.h"
#include "state/MINIGAME_ZONE_state.h"
#include "state/MISSION_MANAGER_state.h"
#include "state/game.h"
#include "vehicle/RovakCarControllerV2.h"
#include "world/POLICE_TRIGGER.h"

VK_REGISTER(POLICE_CONTROL);

void POLICE_CONTROL::fields(vk::FieldVisitor& v) {
  v("CAR", CAR);
  v("WANTED_IMG", WANTED_IMG);
  v("COMPLETE_IMG", COMPLETE_IMG);
  v("DIST", DIST);
  v("x", x);
  v("y", y);
  v("z", z);
  v("rot", rot);
}

namespace {
bool shown(const vk::Ref<vk::GameObject>& o) { return o && o->active_in_hierarchy(); }
void show(const vk::Ref<vk::GameObject>& o, bool on) {
  if (o) o->set_active(on);
}
RovakCarControllerV2* controller(const vk::Ref<vk::GameObject>& car) {
  return car ? car->get_component<RovakCarControllerV2>() : nullptr;
}
}  // namespace

void POLICE_CONTROL::on_create() {
  WANTED = 0;
  wanted_timer = 0;
  GAME_MANAGER_state::CHASE = 0;
  if (!CAR) return;
  const vk::Vec3 p = CAR->transform().position();
  x = p.x, y = p.y, z = p.z;
  CAR->transform().set_rotation(vk::Quat::euler(0, rot, 0));
}

// The wanted time drops by one frame step every 50 frames: it runs at a fiftieth of real time.
void POLICE_CONTROL::count_down() {
  if (wanted_timer <= 0) return;
  WANTED = 1;
  if (GAME_MANAGER_state::CHASE == 0 && !shown(COMPLETE_IMG)) {
    show(WANTED_IMG, true);
    Korsa::report(Korsa::game::achievement_attention_wanted);
  }
  if (GAME_MANAGER_state::CHASE == 1) wanted_timer = 6;
  wanted_timer -= vk::Time::delta();
  if (wanted_timer >= 0.2f) return;
  wanted_timer = 0;
  GAME_MANAGER_state::CHASE = 0;
  WANTED = 0;
  show(WANTED_IMG, false);
  for (vk::GameObject* o : engine().find_all_with_tag(POLICE_TRIGGER::kTag))
    if (auto* block = o->get_component<POLICE_TRIGGER>()) block->RE();
}

void POLICE_CONTROL::indicator() {
  if (WANTED == 1 && !shown(COMPLETE_IMG) && GAME_MANAGER_state::CHASE == 0)
    show(WANTED_IMG, true);
  else if (shown(COMPLETE_IMG) || WANTED == 0)
    show(WANTED_IMG, false);
}

void POLICE_CONTROL::send_home() {
  CAR->transform().set_position_and_rotation({x, y, z}, vk::Quat::euler(0, rot, 0));
  if (auto* body = CAR->get_component<vk::Rigidbody>()) {
    body->set_velocity({});
    body->set_angular_velocity({});
  }
}

void POLICE_CONTROL::on_late_update() {
  const long frame = vk::Time::frame_count();
  if (frame % 50 == 0) {
    count_down();
    indicator();
    if (frame % 30 == 0 && CAR) DIST = camera_distance(CAR->transform(), DIST);
    if (CAR) {
      if (DIST > kSendHome) send_home();
      const bool awake = !MINIGAME_ZONE_state::IN_DRIFT_GAME && !MINIGAME_ZONE_state::IN_RALLY_GAME &&
                         MISSION_MANAGER_state::BUSY == 0 && MISSION_MANAGER_state::BUSY_NOW == 0 && DIST < kWake;
      CAR->set_active(awake);
      if (auto* car = awake ? controller(CAR) : nullptr) car->AIController = true;
    }
  }
  if (auto* car = controller(CAR)) {
    if (GAME_MANAGER_state::CHASE == 1) {
      car->handbrakeInput = 0;
    } else {
      car->brakeInput = kHold;
      car->handbrakeInput = kHold;
    }
  }
}
