#include "scene/MINIGAME_ZONE.h"

#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"
#include "state/MISSION_MANAGER_state.h"
#include "state/POLICE_CONTROL_state.h"
#include "state/RovakCarControllerV2_state.h"

VK_REGISTER(MINIGAME_ZONE);
VK_SCENE_START_RESET(MINIGAME_ZONE_state);

namespace {

bool free_to_start() {
  return MISSION_MANAGER_state::BUSY == 0 && MISSION_MANAGER_state::BUSY_NOW == 0 &&
         GAME_MANAGER_state::CHASE == 0 && POLICE_CONTROL_state::WANTED == 0;
}

void show(const vk::Ref<vk::GameObject>& o, bool on) {
  if (o) o->set_active(on);
}

}  // namespace

void MINIGAME_ZONE::fields(vk::FieldVisitor& v) {
  v("DRIFT_MODE", DRIFT_MODE);
  v("RALLY_MODE", RALLY_MODE);
  v("ENTER", ENTER);
  v("NORMAL", NORMAL);
  v("IMG", IMG);
  v("DRIFT_OBJ", DRIFT_OBJ);
}

void MINIGAME_ZONE::on_update() {
  if (vk::Time::frame_count() % 300 == 0) marker();
}

void MINIGAME_ZONE::marker() {
  const bool running = IN_DRIFT_GAME || IN_RALLY_GAME;
  if (auto* mesh = get_component<vk::MeshRenderer>()) mesh->set_enabled(!running);
  show(DRIFT_OBJ, running);
  if (running) {
    show(NORMAL, false);
    show(IMG, false);
    return;
  }
  const bool open = GAME_MANAGER_state::CHASE == 0 && POLICE_CONTROL_state::WANTED <= 0 &&
                    MISSION_MANAGER_state::BUSY == 0 && MISSION_MANAGER_state::BUSY_NOW == 0;
  show(NORMAL, open);
  show(IMG, !open);
}

void MINIGAME_ZONE::on_trigger_stay(vk::Collider& other) {
  if (!events::is_player(other) || ENTER) return;
  const bool stopped = RovakCarControllerV2_state::my_speed < 1 && free_to_start();
  if (DRIFT_MODE && ((stopped && !IN_DRIFT_ZONE && !IN_DRIFT_GAME) || DRIFT_MISSION_ACCES == 1)) {
    IN_DRIFT_ZONE = true;
    ENTER = true;
  } else if (RALLY_MODE && ((stopped && !IN_RALLY_ZONE && !IN_RALLY_GAME) || RALLY_MISSION_ACCES == 1)) {
    IN_RALLY_ZONE = true;
    ENTER = true;
  }
}

void MINIGAME_ZONE::on_trigger_enter(vk::Collider& other) { presence_.enter(other); }

// The car is made of several colliders: it has left once the last one is out.
void MINIGAME_ZONE::on_trigger_exit(vk::Collider& other) {
  presence_.exit(other);
  if (events::is_player(other) && !presence_.inside()) ENTER = false;
}
