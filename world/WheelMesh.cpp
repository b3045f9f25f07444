#include "world/WheelMesh.h"

#include "platform/core/Registry.h"

VK_REGISTER(WheelMesh);

void WheelMesh::on_start() {
  if (vk::GameObject* parent = game_object().parent()) wheel_ = parent->get_component<vk::WheelCollider>();
}

void WheelMesh::on_late_update() {
  vk::WheelCollider* wheel = wheel_.get();
  if (!wheel) return;
  vk::Vec3 p;
  vk::Quat q;
  wheel->get_world_pose(p, q);
  const vk::Quat to_local = wheel->transform().rotation().inverse();
  transform().set_local_position(to_local * (p - wheel->transform().position()));
  transform().set_local_rotation(to_local * q);
}
