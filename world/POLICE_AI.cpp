#include "world/POLICE_AI.h"

#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "world/camera_distance.h"
#include "state/GAME_MANAGER_state.h"
#include "state/MISSION_MANAGER_state.h"
#include "state/POLICE_CONTROL_state.h"
#include "state/POLICE_UI_state.h"
#include "state/RovakCarControllerV2_state.h"
#include "velkor/ids.h"

VK_REGISTER(POLICE_AI);

using GM = GAME_MANAGER_state;
using PC = POLICE_CONTROL_state;

void POLICE_AI::fields(vk::FieldVisitor& v) {
  v("UI", UI);
  v("AI", AI);
  v("SCRIPT", SCRIPT);
  v("LIGHT", LIGHT);
  v("LIGHTS1", LIGHTS1);
  v("LIGHTS2", LIGHTS2);
  v("DIST", DIST);
  v("rr", rr);
}

void POLICE_AI::on_create() {
  if (!AI) AI = get_component<RovakCarControllerV2>();
  if (!SCRIPT) SCRIPT = get_component<RovakAICarController3>();
  rr = 0;
  POLICE_UI_state::fill = 0;
  show(UI, false);
  show(LIGHTS1, false);
  show(LIGHTS2, false);
  if (auto* car = AI.get()) {
    car->AIController = true;
    car->brakeInput = 100;
    car->set_enabled(false);
  }
  show(LIGHT, false);
}

void POLICE_AI::on_trigger_stay(vk::Collider& other) {
  if (other.game_object().tag != tags::kPlayerCollider) return;
  if (PC::WANTED == 1) GM::CHASE = 1;
  if (RovakCarControllerV2_state::my_speed > kSpeeding && MISSION_MANAGER_state::BUSY == 0) GM::CHASE = 1;
}

void POLICE_AI::escaped() {
  PC::WANTED = 1;
  rr = 0;
  PC::wanted_timer = 5;
  if (auto* car = AI.get()) {
    car->set_enabled(false);
    car->brakeInput = 1;
  }
  GM::CHASE = 0;
  show(LIGHT, false);
  if (SCRIPT) SCRIPT->set_enabled(false);
}

void POLICE_AI::chase() {
  const float speed = RovakCarControllerV2_state::my_speed;
  rr = 1;
  PC::WANTED = 0;
  PC::wanted_timer = 0;
  DIST = camera_distance(transform(), DIST);
  RovakCarControllerV2* car = AI.get();
  if (car) car->set_enabled(true);
  if (car && DIST < 8 && speed > 35) car->brakeInput = car->handbrakeInput = 1111111;  // beside a fast player
  if (DIST < kArrestReach) {
    show(UI, true);
    if (POLICE_UI_state::fill < 100 && speed < kArrestSpeed) POLICE_UI_state::fill += vk::Time::delta() / kArrestSeconds;
  } else {
    show(UI, false);
  }
  show(LIGHT, true);
  if (SCRIPT) SCRIPT->set_enabled(true);
  show(LIGHTS1, DIST < 40);
  show(LIGHTS2, DIST < 40);
}

void POLICE_AI::on_update() {
  if (vk::Time::frame_count() % 15 == 0) {
    DIST = camera_distance(transform(), DIST);
    if (DIST > kEscape && GM::CHASE == 1 && rr == 1) escaped();
  }
  if (AI) AI->AIController = true;
  float& fill = POLICE_UI_state::fill;
  if (fill < 0.2f && DIST > kDrainReach) show(UI, false);
  if (fill > 0 && DIST > kDrainReach) fill -= kDrain * vk::Time::delta();
  if (GM::CHASE == 1) {
    chase();
  } else {
    show(LIGHTS1, false);
    show(LIGHTS2, false);
    show(UI, false);
  }
  if (GM::CHASE == 0 && SCRIPT && SCRIPT->enabled()) {
    show(UI, false);
    if (AI) AI->brakeInput = 1111;
    show(LIGHT, false);
    SCRIPT->set_enabled(false);
  }
}
