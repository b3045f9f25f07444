#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

namespace vk {

void Transform::mark_stale() {
  ++own_version_;
  ++changes_;
  if (stale_) return;  // a stale transform's subtree is stale already
  stale_ = true;
  for (GameObject* c : owner_.children_) c->transform().mark_stale();  // a stub has none yet
}

void Transform::refresh() const {
  if (!stale_) return;
  Mat4 local = Mat4::trs(local_position_, local_rotation_, local_scale_);
  if (GameObject* p = owner_.parent()) {
    const Transform& pt = p->transform();
    world_ = pt.local_to_world() * local;
    world_rotation_ = (pt.world_rotation_ * local_rotation_).normalized();
    version_ = own_version_ + pt.version_;  // the parent is fresh now
  } else {
    world_ = local;
    world_rotation_ = local_rotation_;
    version_ = own_version_;
  }
  stale_ = false;
}

unsigned Transform::version() const {
  // A fresh pose means nothing up the chain has changed since it was worked out.
  if (!stale_) return version_;
  unsigned v = own_version_;
  for (GameObject* p = owner_.parent(); p; p = p->parent()) v += p->transform().own_version_;
  return v;
}

const Mat4& Transform::local_to_world() const {
  refresh();
  return world_;
}

void Transform::set_local_position(Vec3 p) {
  local_position_ = p;
  mark_stale();
}
void Transform::set_local_rotation(Quat q) {
  local_rotation_ = q.normalized();
  mark_stale();
}
void Transform::set_local_scale(Vec3 s) {
  local_scale_ = s;
  mark_stale();
}

Vec3 Transform::position() const { return local_to_world().translation(); }

Quat Transform::rotation() const {
  refresh();
  return world_rotation_;
}

Vec3 Transform::lossy_scale() const {
  const Mat4& m = local_to_world();
  // Lengths carry no sign, so a scale of -2 reads as 2.
  return {Vec3{m.m[0], m.m[1], m.m[2]}.length(), Vec3{m.m[4], m.m[5], m.m[6]}.length(),
          Vec3{m.m[8], m.m[9], m.m[10]}.length()};
}

void Transform::set_position(Vec3 p) {
  if (GameObject* parent = owner_.parent())
    set_local_position(parent->transform().inverse_transform_point(p));
  else
    set_local_position(p);
}

void Transform::set_rotation(Quat q) {
  if (GameObject* parent = owner_.parent())
    set_local_rotation(parent->transform().rotation().inverse() * q);
  else
    set_local_rotation(q);
}

void Transform::set_position_and_rotation(Vec3 p, Quat q) {
  set_rotation(q);
  set_position(p);
}

Vec3 Transform::inverse_transform_point(Vec3 world) const {
  return local_to_world().affine_inverse().transform_point(world);
}

void Transform::translate(Vec3 d, bool world_space) {
  set_position(position() + (world_space ? d : rotation() * d));
}

void Transform::rotate(Vec3 euler_deg, bool world_space) {
  Quat r = Quat::euler(euler_deg);
  // Multiplying on the left turns about the world's axes, on the right about the object's own.
  if (world_space)
    set_rotation(r * rotation());
  else
    set_local_rotation(local_rotation_ * r);
}

void Transform::look_at(Vec3 target, Vec3 up) {
  Vec3 d = target - position();
  // Within about 1e-6 of the target there is no usable direction, so the rotation is kept.
  if (d.sqr_length() > 1e-12f) set_rotation(Quat::look_rotation(d, up));
}

}  // namespace vk
