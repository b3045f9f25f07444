/*
 * Each late update picks a standing point, then places, aims and zooms the camera from there. The
 * choice depends on the previous one, kept in current_. Nothing moves until tracking is on and
 * both objects are set.
 */
#include "vehicle/RovakMainFixedCam.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Registry.h"
#include "platform/render/Camera.h"

VK_REGISTER(RovakMainFixedCam);

vk::GameObject* RovakMainFixedCam::choose_point(vk::Vec3 target) {
  vk::GameObject* nearest = nullptr;
  float nearest_d = 0;
  for (vk::GameObject* p : game_object().children()) {
    if (!p->active_self()) continue;
    const float d = vk::distance(p->transform().position(), target);
    if (!nearest || d < nearest_d) nearest = p, nearest_d = d;
  }
  if (!nearest) return &game_object();  // no points: the object itself is the one point
  // With the nearest point at 30 m and a margin of 10, the current one stays while under 40 m
  // away.
  if (current_ && current_->parent() == &game_object() &&
      vk::distance(current_->transform().position(), target) < nearest_d + switchMargin)
    return current_.get();
  return nearest;
}

void RovakMainFixedCam::on_late_update() {
  if (!canTrackNow || !mainCamera || !player) return;
  const vk::Vec3 target = player->transform().position() + vk::Vec3{0, lookHeight, 0};
  current_ = choose_point(target);
  vk::Transform& cam = mainCamera->transform();
  cam.set_position(current_->transform().position());
  cam.look_at(target);
  if (auto* c = mainCamera->get_component<vk::Camera>()) {
    const float d = std::max(vk::distance(cam.position(), target), 0.1f);
    // A 14 m width seen from 20 m gives 2 * atan(0.35), about 39 degrees.
    const float fov = 2 * std::atan(frameWidth / 2 / d) * vk::kRad2Deg;
    c->fov = std::clamp(fov, minimumFOV, maximumFOV);
  }
}
