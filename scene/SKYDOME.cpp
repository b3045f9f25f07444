#include "scene/SKYDOME.h"

#include "platform/core/Registry.h"
#include "platform/render/Camera.h"

VK_REGISTER(SKYDOME);

void SKYDOME::on_late_update() {
  vk::GameObject* cam = CAMERA.get();
  if (!cam)
    if (vk::Camera* main = vk::Camera::main()) cam = &main->game_object();
  if (cam) transform().set_position(cam->transform().position());
}
