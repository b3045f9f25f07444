#include "scene/load_map.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "profile/Prefs.h"
#include "scene/GAME_MANAGER.h"
#include "velkor/ids.h"

VK_REGISTER(load_map);
VK_REGISTER(free_map);

void MapTunnel::on_trigger_enter(vk::Collider& other) {
  if (other.game_object().tag != tags::kPlayerCollider || prefs::get_int("MAP") != from_) return;
  if (auto* gm = GAME ? GAME->get_component<GAME_MANAGER>() : nullptr) gm->set_enabled(false);
  if (to_ == 1) GAME_MANAGER::CAR_LEVEL_ = 1;
  if (UI) UI->set_active(false);
  if (LOADING) LOADING->set_active(true);
  prefs::set_int("AFTER_LOADING", 1);
  prefs::set_int("MAP", to_);
  prefs::save();
  vk::AudioListener::volume = 0;
  if (vk::Camera* cam = vk::Camera::main())
    if (auto* l = cam->get_component<vk::AudioListener>()) l->set_enabled(false);
  engine().load_scene(scenes::kWorld);
}
