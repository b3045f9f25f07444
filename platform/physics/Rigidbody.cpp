#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/physics/Internal.h"
#include "platform/physics/PhysicsWorld.h"

namespace vk {

using phys::bt;

VK_REGISTER(Rigidbody);

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

void Rigidbody::fields(FieldVisitor& v) {
  v("mass", mass);
  v("drag", drag);
  v("angular_drag", angular_drag);
  v("max_angular_velocity", max_angular_velocity);
  v("use_gravity", use_gravity);
  v("is_kinematic", is_kinematic);
  v("automatic_center_of_mass", automatic_center_of_mass);
  v("center_of_mass", center_of_mass);
  v("interpolation", interpolation);
  v("collision_detection", collision_detection);
}

void Rigidbody::on_enable() { engine().service<PhysicsWorld>().add(*this); }

// Looks the world up with find_service, which may give null, so disabling never creates a physics
// world just to leave it.
void Rigidbody::on_disable() {
  if (auto* w = engine().find_service<PhysicsWorld>()) w->remove(*this);
}

bool Rigidbody::finite_or_warn(Vec3 v, const char* what) const {
  if (is_finite(v)) return true;
  log::warn(phys::describe(*this) + ": " + what + " is not a finite number; ignored");
  return false;
}

Vec3 Rigidbody::velocity() const {
  if (!body_) return has_pending_velocity_ ? pending_velocity_ : Vec3{};
  return phys::vk(body_->getLinearVelocity());
}

// A later call replaces the pending value, unlike forces, which add up. A kinematic body also
// takes the pending path, even when body_ exists.
void Rigidbody::set_velocity(Vec3 v) {
  if (!finite_or_warn(v, "velocity")) return;
  if (body_ && !is_kinematic) {
    body_->setLinearVelocity(bt(v));
    // Bullet does not wake a sleeping body when its velocity is set, so without this the new
    // velocity would have no effect.
    body_->activate(true);
  } else {
    pending_velocity_ = v;
    has_pending_velocity_ = true;
  }
}

Vec3 Rigidbody::angular_velocity() const {
  if (!body_) return has_pending_angular_velocity_ ? pending_angular_velocity_ : Vec3{};
  return phys::vk(body_->getAngularVelocity());
}

void Rigidbody::set_angular_velocity(Vec3 w) {
  if (!finite_or_warn(w, "angular velocity")) return;
  if (body_ && !is_kinematic) {
    body_->setAngularVelocity(bt(w));
    body_->activate(true);
  } else {
    pending_angular_velocity_ = w;
    has_pending_angular_velocity_ = true;
  }
}

Vec3 Rigidbody::world_center_of_mass() const {
  if (body_) return phys::vk(body_->getCenterOfMassPosition());
  return transform().transform_point(com_);
}

// Bullet expects an offset from the centre of mass, not a world point. Without a body the spin is
// left out and the result is the plain velocity.
Vec3 Rigidbody::point_velocity(Vec3 p) const {
  if (!body_) return velocity();
  return phys::vk(body_->getVelocityInLocalPoint(bt(p) - body_->getCenterOfMassPosition()));
}

Vec3 Rigidbody::inertia_tensor() const {
  if (!body_) return {};
  btVector3 inv = body_->getInvInertiaDiagLocal();
  // Bullet stores inverse inertia, where 0 means the axis cannot be turned; such an axis is
  // reported as 0 rather than dividing by zero.
  auto inverse = [](btScalar x) { return x > 0 ? float(1 / x) : 0.0f; };
  return {inverse(inv.x()), inverse(inv.y()), inverse(inv.z())};
}

namespace {
// How far the clock is into the next step, in seconds.
float since_step() { return float(Engine::current().clock().accumulator); }
}  // namespace

Vec3 Rigidbody::drawn_position() const {
  const Transform& t = transform();
  if (interpolation == RigidbodyInterpolation::None || !stepped_ || t.version() != version_) return t.position();
  if (interpolation == RigidbodyInterpolation::Extrapolate) return t.position() + velocity() * since_step();
  return lerp(step_from_position_, t.position(), std::clamp(since_step() / Time::fixed_delta(), 0.0f, 1.0f));
}

Quat Rigidbody::drawn_rotation() const {
  const Transform& t = transform();
  if (interpolation == RigidbodyInterpolation::None || !stepped_ || t.version() != version_) return t.rotation();
  if (interpolation == RigidbodyInterpolation::Extrapolate) {
    Vec3 w = angular_velocity();
    float turn = w.length() * since_step();
    return turn > 1e-6f ? Quat::axis_angle(w.normalized(), turn * kRad2Deg) * t.rotation() : t.rotation();
  }
  return slerp(step_from_rotation_, t.rotation(), std::clamp(since_step() / Time::fixed_delta(), 0.0f, 1.0f));
}

bool Rigidbody::is_sleeping() const { return body_ && !body_->isActive(); }

void Rigidbody::wake_up() {
  if (body_) body_->activate(true);
}

void Rigidbody::add_force(Vec3 f, ForceMode mode) {
  if (!finite_or_warn(f, "force")) return;
  // Bullet keeps the inverse mass, so 0.5 gives m = 2. An inverse of 0 gives m = 0, which turns
  // the per-mass modes into a zero force.
  float m = body_ ? float(body_->getInvMass() > 0 ? 1 / body_->getInvMass() : 0) : (mass > 0 ? mass : 1);
  bool per_mass = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
  Vec3 scaled = per_mass ? f * m : f;
  bool impulse = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
  if (!body_) {
    (impulse ? pending_impulse_ : pending_force_) += scaled;
    return;
  }
  if (is_kinematic) return;
  body_->activate(true);
  if (impulse)
    body_->applyCentralImpulse(bt(scaled));
  else
    body_->applyCentralForce(bt(scaled));
}

void Rigidbody::add_relative_force(Vec3 f, ForceMode mode) {
  add_force(transform().transform_direction(f), mode);
}

void Rigidbody::add_torque(Vec3 t, ForceMode mode) {
  if (!finite_or_warn(t, "torque")) return;
  bool per_inertia = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
  bool impulse = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
  if (!body_) {
    // A solid ball's inertia is 2/5 of mass times radius squared: 0.4 * 0.25 = 0.1 per unit of
    // mass, so mass 2 scales the torque by 0.2.
    if (per_inertia) t = t * (mass > 0 ? mass : 1) * 0.1f;  // no shape yet: a 0.5 m ball
    (impulse ? pending_angular_impulse_ : pending_torque_) += t;
    return;
  }
  if (is_kinematic) return;
  btVector3 torque = bt(t);
  // The inverse of the world-space inverse tensor is the inertia itself, which turns an angular
  // acceleration into a torque.
  if (per_inertia) torque = body_->getInvInertiaTensorWorld().inverse() * torque;
  body_->activate(true);
  if (impulse)
    body_->applyTorqueImpulse(torque);
  else
    body_->applyTorque(torque);
}

void Rigidbody::add_relative_torque(Vec3 t, ForceMode mode) {
  add_torque(transform().transform_direction(t), mode);
}

void Rigidbody::add_force_at_position(Vec3 f, Vec3 p, ForceMode mode) {
  if (!finite_or_warn(f, "force") || !finite_or_warn(p, "force position")) return;
  add_force(f, mode);
  Vec3 arm = p - world_center_of_mass();
  Vec3 torque = cross(arm, f);
  // The linear lever rule needs a real force, so the per-mass modes are scaled by mass, not
  // inertia, and the mode is switched to stop add_torque scaling again. With mass 2, acceleration
  // (0,3,0) and arm (1,0,0), the torque is (0,0,3) * 2 = (0,0,6). add_force has already run with
  // the original mode.
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
    float m = body_ && body_->getInvMass() > 0 ? float(1 / body_->getInvMass()) : (mass > 0 ? mass : 1);
    torque = torque * m;
    mode = mode == ForceMode::Acceleration ? ForceMode::Force : ForceMode::Impulse;
  }
  add_torque(torque, mode);
}

}  // namespace vk
