#pragma once
// A rigid body: the object (and the colliders on it and below it) moves under forces, gravity and
// contacts. Fields may be changed at any time; the world applies them before the next step.
// Teleport by setting the transform; the body follows and keeps its velocity.
#include <memory>
#include <vector>

#include "platform/core/Component.h"

class btRigidBody;
class btCollisionShape;

namespace vk {

class Collider;
class WheelCollider;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
// How the body is drawn between steps (see drawn_position); the transform always holds the pose
// of the last step.
enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };
// Continuous modes switch on Bullet's swept-sphere motion clamping.
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

class Rigidbody : public Component {
  VK_COMPONENT(Rigidbody)
  static constexpr bool kUnique = true;
  Rigidbody();
  ~Rigidbody() override;

  float mass = 1;  // kg; zero, negative or NaN is refused with a warning (1 is used)
  float drag = 0;  // 1/s, linear velocity damping
  float angular_drag = 0.05f;
  float max_angular_velocity = 7;  // rad/s
  bool use_gravity = true;
  bool is_kinematic = false;             // moved by its transform, pushes dynamic bodies
  bool automatic_center_of_mass = true;  // from the colliders' volumes; else center_of_mass
  Vec3 center_of_mass;                   // in the object's local frame
  RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
  CollisionDetectionMode collision_detection = CollisionDetectionMode::Discrete;

  void fields(FieldVisitor& v) override;

  // World-frame velocities (m/s, rad/s). Non-finite input is refused with a warning.
  Vec3 velocity() const;
  void set_velocity(Vec3 v);
  Vec3 angular_velocity() const;
  void set_angular_velocity(Vec3 w);
  // Velocity of a world point moving with the body.
  Vec3 point_velocity(Vec3 world_point) const;
  Vec3 world_center_of_mass() const;
  // Centre of mass in use, in the object's local frame.
  Vec3 local_center_of_mass() const { return com_; }
  Vec3 inertia_tensor() const;  // diagonal, kg·m², in the body frame

  // Forces act during the next step; impulses and velocity changes at once.
  void add_force(Vec3 force, ForceMode mode = ForceMode::Force);
  void add_relative_force(Vec3 force, ForceMode mode = ForceMode::Force);
  void add_torque(Vec3 torque, ForceMode mode = ForceMode::Force);
  void add_relative_torque(Vec3 torque, ForceMode mode = ForceMode::Force);
  void add_force_at_position(Vec3 force, Vec3 world_point, ForceMode mode = ForceMode::Force);

  // The pose to draw at: Interpolate goes from the previous step's pose to the last one's as the
  // clock moves on towards the next step (drawing up to a step behind, always smooth); Extrapolate
  // carries the last pose on by the velocities. None, or a pose game code set since the last step,
  // is the transform's own. For drawing and cameras only: game rules read the transform.
  Vec3 drawn_position() const;
  Quat drawn_rotation() const;

  bool is_sleeping() const;
  void wake_up();

  void on_enable() override;
  void on_disable() override;

  btRigidBody* bullet_body() const { return body_.get(); }  // null until the world builds it

 private:
  friend class PhysicsWorld;
  friend class WheelCollider;
  struct Applied {  // field values last given to Bullet
    float mass = -1, drag = -1, angular_drag = -1, max_angular_velocity = -1;
    bool use_gravity = true, is_kinematic = false;
    CollisionDetectionMode collision_detection = CollisionDetectionMode::Discrete;
    bool automatic_center_of_mass = true;
    Vec3 center_of_mass;
    bool operator==(const Applied&) const = default;
  };
  bool finite_or_warn(Vec3 v, const char* what) const;

  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCollisionShape> compound_;
  std::vector<Collider*> parts_;  // compound children, in child order
  std::vector<WheelCollider*> wheels_;
  Applied applied_;
  Vec3 com_;
  float used_mass_ = 1;
  Vec3 pending_force_, pending_torque_, pending_impulse_, pending_angular_impulse_;
  Vec3 pending_velocity_, pending_angular_velocity_;
  bool has_pending_velocity_ = false, has_pending_angular_velocity_ = false;
  Vec3 pre_step_velocity_;
  Vec3 step_from_position_;  // the pose before the last step
  Quat step_from_rotation_;
  bool stepped_ = false;
  unsigned version_ = 0;
  int layer_ = 0;
  bool registered_ = false;
  bool dirty_ = false;
  bool warned_mass_ = false;
};

}  // namespace vk
