#include "platform/render/Camera.h"

#include <cmath>

#include "platform/core/Registry.h"
#include "platform/render/RenderService.h"
#include "platform/services/Device.h"

namespace vk {

VK_REGISTER(Camera);

void Camera::fields(FieldVisitor& v) {
  v("fov", fov);
  v("near", near_clip);
  v("far", far_clip);
  v("clear_flags", clear_flags);
  v("background", background);
  v("depth", depth);
  v("culling_mask", culling_mask);
}

void Camera::on_enable() { RenderService::get().track(*this); }

void Camera::on_disable() {
  // Looks the service up without requiring it, so disabling is harmless when there is none.
  if (auto* s = engine().find_service<RenderService>()) s->untrack(*this);
}

Camera* Camera::main() {
  if (!Engine::exists()) return nullptr;
  auto* s = Engine::current().find_service<RenderService>();
  if (!s) return nullptr;
  for (Camera* c : s->cameras())
    if (c->game_object().tag == "MainCamera") return c;
  return nullptr;
}

float Camera::aspect() const {
  Vec2 s = screen_size();
  return s.y > 0 ? s.x / s.y : 1.0f;
}

Frustum Camera::frustum() const {
  return Frustum::perspective(transform().position(), transform().rotation(), fov, aspect(), near_clip,
                              far_clip);
}

Ray Camera::screen_point_to_ray(Vec2 pixel) const {
  Vec2 s = screen_size();
  float tan_v = std::tan(fov * 0.5f * kDeg2Rad), tan_h = tan_v * aspect();
  float x = s.x > 0 ? pixel.x / s.x * 2 - 1 : 0, y = s.y > 0 ? pixel.y / s.y * 2 - 1 : 0;
  const Transform& t = transform();
  Vec3 f = t.forward();
  Vec3 dir = (f + t.right() * (x * tan_h) + t.up() * (y * tan_v)).normalized();
  return {t.position() + dir * (near_clip / dot(dir, f)), dir};
}

Vec3 Camera::world_to_screen_point(Vec3 world) const {
  Vec2 s = screen_size();
  float tan_v = std::tan(fov * 0.5f * kDeg2Rad), tan_h = tan_v * aspect();
  const Transform& t = transform();
  Vec3 v = world - t.position();
  float z = dot(v, t.forward());
  if (std::fabs(z) < 1e-6f) z = 1e-6f;
  float x = dot(v, t.right()) / (z * tan_h), y = dot(v, t.up()) / (z * tan_v);
  return {(x + 1) * 0.5f * s.x, (y + 1) * 0.5f * s.y, z};
}

}  // namespace vk
