#include "vehicle/CameraMarkers.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "vehicle/RovakCarCamera.h"

VK_REGISTER(RovakCockpitCamera);
VK_REGISTER(RovakWheelCamera);
VK_REGISTER(RovakCarCameraConfig);
VK_REGISTER(RovakMainFixedCam);

void RovakCarCameraConfig::on_enable() {
  if (auto* cam = engine().find_component<RovakCarCamera>()) {
    cam->distance = distance;
    cam->height = height;
  }
}

void RovakMainFixedCam::on_late_update() {
  if (!canTrackNow || !mainCamera || !player) return;
  // The camera stands at this object's children (or at the object) nearest the player.
  vk::GameObject* best = &game_object();
  float best_d = vk::distance(best->transform().position(), player->transform().position());
  for (vk::GameObject* c : game_object().children()) {
    const float d = vk::distance(c->transform().position(), player->transform().position());
    if (d < best_d) best = c, best_d = d;
  }
  mainCamera->transform().set_position(best->transform().position());
  mainCamera->transform().look_at(player->transform().position() + vk::Vec3{0, 1, 0});
}
