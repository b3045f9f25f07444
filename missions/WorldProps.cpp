#include "missions/WorldProps.h"

#include "events/OneShot.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "profile/Prefs.h"
#include "state/GAME_MANAGER_state.h"
#include "state/MENU_MANAGER_state.h"

VK_REGISTER(CRWOS);
VK_REGISTER(fire_control);
VK_REGISTER(TIMER_KILLER);
VK_REGISTER(COLLIDER_CHECK);
VK_REGISTER(BURB_MAZAFAKA);
VK_REGISTER(BURB_MAZAFAKA1);
VK_REGISTER(screeam_timer);

namespace {
constexpr int kSunny = 1, kRain = 2, kFog = 3;
constexpr float kScreamAfter = 800;
}  // namespace

void CRWOS::on_create() {
  if (prefs::get_int("ANIMALS") == 0 || MENU_MANAGER_state::WEATHER != kSunny) engine().destroy(&game_object());
}

void fire_control::on_start() {
  if (MENU_MANAGER_state::WEATHER == kRain || MENU_MANAGER_state::WEATHER == kFog) engine().destroy(&game_object());
}

void TIMER_KILLER::on_create() {
  if (!OBJK) return;
  if (GAME_MANAGER_state::DRIFT_FREE == 1)
    engine().destroy(OBJK.get());
  else
    OBJK->set_active(true);
}

void COLLIDER_CHECK::on_trigger_enter(vk::Collider& other) {
  if (other.game_object().tag == "TrafficCar" && OBJ) engine().destroy(OBJ.get());
}

void BurntLook::on_start() {
  if (prefs::get_int("__ZADANIE_9") == 1) BURN();
}

void BurntLook::BURN() {
  if (auto* mesh = get_component<vk::MeshRenderer>()) mesh->set_material(BURB.name);
}

void screeam_timer::on_start() { events::play_at_camera(scram); }

void screeam_timer::on_late_update() {
  timer += vk::Time::delta() + float(vk::Random::range(-1, 3));
  if (timer > kScreamAfter) {
    events::play_at_camera(scram);
    timer = 0;
  }
}
