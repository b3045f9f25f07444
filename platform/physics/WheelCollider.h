#pragma once
// A wheel of our own on the rigid body above it: a ray-cast suspension with a sprung-mass spring,
// slip-based tyre friction from two-piece curves, and a spinning wheel driven by motor and brake
// torque. Each fixed step is split into sub-steps (see configure_vehicle_substeps).
//
// Geometry: the hard point is the wheel centre at full compression (the object's position plus
// center); the wheel hangs down the object's −Y by up to suspension_distance.
// Slips: forward (ωr − v_f) / max(|v_f|, |ωr|) — 0 rolling, −1 locked, +1 spinning from rest;
// sideways atan2(v_s, |v_f|) in radians, positive when the contact slides to the wheel's right.
#include "platform/core/Component.h"

namespace vk {

class Collider;
class Rigidbody;
class PhysicsWorld;

// Two pieces: (0,0) → extremum, eased; extremum → asymptote, eased; flat beyond. The result is
// multiplied by stiffness (0: no grip).
struct WheelFrictionCurve {
  float extremum_slip = 0.4f;
  float extremum_value = 1;
  float asymptote_slip = 0.8f;
  float asymptote_value = 0.5f;
  float stiffness = 1;
  void fields(FieldVisitor& v);
  // Friction coefficient at |slip|, stiffness included.
  float evaluate(float slip) const;
};

struct SuspensionSpring {
  float spring = 35000;          // N/m
  float damper = 4500;           // N·s/m
  float target_position = 0.5f;  // rest point: 0 fully extended, 1 fully compressed
  void fields(FieldVisitor& v);
};

struct WheelHit {
  Vec3 point, normal, forward_dir, sideways_dir;
  float force = 0;  // tyre load, N
  float forward_slip = 0;
  float sideways_slip = 0;       // radians
  Collider* collider = nullptr;  // valid until the next step
};

class WheelCollider : public Component {
  VK_COMPONENT(WheelCollider)
  static constexpr bool kUnique = true;
  ~WheelCollider() override;

  Vec3 center;
  float mass = 20;
  float radius = 0.5f;
  float wheel_damping_rate = 0.25f;  // N·m·s
  float suspension_distance = 0.3f;
  float force_app_point_distance = 0;  // forces act this far above the contact, along the strut
  SuspensionSpring suspension_spring;
  WheelFrictionCurve forward_friction;
  WheelFrictionCurve sideways_friction{0.2f, 1, 0.5f, 0.75f, 1};
  float motor_torque = 0;  // N·m, positive drives forwards
  float brake_torque = 0;  // N·m, ≥ 0
  float steer_angle = 0;   // degrees about the wheel's up axis, positive to the right
  // Sub-steps per fixed step: steps_below under the forward speed threshold (m/s), steps_above over.
  float substep_speed_threshold = 30;
  int substeps_below = 20;
  int substeps_above = 20;

  void fields(FieldVisitor& v) override;

  void configure_vehicle_substeps(float speed_threshold, int steps_below, int steps_above);
  float rpm() const { return omega_ * 60.0f / (2 * kPi); }
  float angular_velocity() const { return omega_; }  // rad/s
  bool is_grounded() const { return grounded_; }
  bool get_ground_hit(WheelHit& hit) const;
  // Pose of the wheel for drawing: centre and rotation (steer and spin included).
  void get_world_pose(Vec3& position, Quat& rotation) const;
  float sprung_mass() const { return sprung_mass_; }
  float compression() const { return grounded_ ? suspension_distance - extension_ : 0; }
  Rigidbody* attached_rigidbody() const { return body_; }

  void on_enable() override;
  void on_disable() override;

 private:
  friend class PhysicsWorld;
  // Splits the body's mass over its wheels so that they carry it at rest.
  static void share_sprung_mass(Rigidbody& body);
  // One fixed step of all wheels of a body: sub-steps, then the summed impulse on the body.
  static void step_vehicle(Rigidbody& body, PhysicsWorld& world, float dt);
  Rigidbody* body_ = nullptr;
  float omega_ = 0;
  float spin_angle_ = 0;  // radians
  float extension_ = 0;
  float sprung_mass_ = 0;
  bool grounded_ = false;
  bool registered_ = false;
  WheelHit hit_;
};

}  // namespace vk
