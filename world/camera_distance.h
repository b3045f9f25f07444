#pragma once
// "Distance to the player" as this subsystem measures it: from the main camera, which follows the
// player car. Without a main camera the last measurement stands.
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

inline float camera_distance(const vk::Transform& t, float last) {
  vk::Camera* cam = vk::Camera::main();
  return cam ? vk::distance(cam->transform().position(), t.position()) : last;
}
