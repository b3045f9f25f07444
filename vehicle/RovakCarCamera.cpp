#include "vehicle/RovakCarCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "vehicle/RovakCamManager.h"
#include "vehicle/look.h"

VK_REGISTER(RovakCarCamera);

void RovakCarCamera::fields(vk::FieldVisitor& v) {
  v("playerCar", playerCar);
  v("cam", cam);
  v("distance", distance);
  v("height", height);
  v("heightOffset", heightOffset);
  v("heightDamping", heightDamping);
  v("rotationDamping", rotationDamping);
  v("useSmoothRotation", useSmoothRotation);
  v("minimumFOV", minimumFOV);
  v("maximumFOV", maximumFOV);
  v("maximumTilt", maximumTilt);
  v("tiltAngle", tiltAngle);
}

vk::Rigidbody* RovakCarCamera::rigid() const {
  return playerCar ? playerCar->get_component<vk::Rigidbody>() : nullptr;
}

void RovakCarCamera::on_start() {
  look::ANGLE = 0;
  if (!cam)
    if (auto* c = vk::Camera::main()) cam = &c->game_object();
  if (auto* m = engine().find_component<RovakCamManager>()) m->target = playerCar;
}

void RovakCarCamera::on_update() {
  if (!playerCar || !cam) return;
  const vk::Transform& car = playerCar->transform();
  vk::Rigidbody* body = rigid();
  const vk::Vec3 v = body ? body->velocity() : vk::Vec3{};
  // Follows the car where it is drawn, so an interpolated car does not shake against the view.
  const vk::Vec3 at = body ? body->drawn_position() : car.position();
  const float speed = v.length();
  const float dt = vk::Time::delta();
  float wanted = car.euler_angles().y;
  if (car.inverse_transform_direction(v).z < -10.0f / 3) wanted += 180;
  if (useSmoothRotation) rotationDamping = vk::lerp(0, 3, std::min(1.0f, speed * 3 / 40));
  if (!placed_) {
    yaw_ = wanted;
    camera_height_ = at.y + height;
    placed_ = true;
  }
  // While free look holds the view the camera keeps the yaw the player dragged it to.
  if (look::ANGLE < 0.1f)
    yaw_ += vk::delta_angle(yaw_, wanted) * std::min(1.0f, rotationDamping * dt);
  else
    yaw_ = cam->transform().euler_angles().y;
  const float lift = vk::lerp(-1, 0, std::min(1.0f, speed * 3 / 20));
  camera_height_ =
      vk::lerp(camera_height_, at.y + height + lift, std::min(1.0f, heightDamping * dt));
  const vk::Vec3 back = vk::Quat::euler(0, yaw_, 0) * vk::Vec3{0, 0, -distance};
  vk::Transform& t = cam->transform();
  vk::Vec3 pos = at + back;
  pos.y = camera_height_;
  t.set_position(pos);
  t.look_at(at + vk::Vec3{0, heightOffset, 0});
  t.set_rotation(t.rotation() * vk::Quat::euler(0, 0, std::clamp(tiltAngle, -10.0f, 10.0f)));
}

void RovakCarCamera::on_late_update() {
  if (!playerCar) return;
  vk::Rigidbody* body = rigid();
  const vk::Vec3 v = body ? body->velocity() : vk::Vec3{};
  const float side = playerCar->transform().inverse_transform_direction(v).x;
  tiltAngle = vk::lerp(tiltAngle, std::clamp(-side, -35.0f, 35.0f), std::min(1.0f, 2 * vk::Time::delta()));
  // The widest view is reached at a speed of 50 and held beyond it.
  if (auto* c = cam ? cam->get_component<vk::Camera>() : nullptr)
    c->fov = vk::lerp(minimumFOV, maximumFOV, std::min(1.0f, v.length() * 3 / 150));
}
