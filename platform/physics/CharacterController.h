#pragma once
// A capsule moved by its owner (walkers, animals): moves slide along what they hit and climb steps
// up to step_offset, gravity comes with simple_move. It pushes the dynamic bodies it walks into but
// is pushed by nothing; bodies collide with it.
#include "platform/physics/Collider.h"

namespace vk {

enum CollisionFlags : int { kCollidedNone = 0, kCollidedSides = 1, kCollidedAbove = 2, kCollidedBelow = 4 };

class CharacterController : public Collider {
  VK_COMPONENT(CharacterController)
  static constexpr bool kUnique = true;
  Vec3 center;
  float height = 2;
  float radius = 0.5f;
  float slope_limit = 45;    // degrees: steeper ground is a wall
  float skin_width = 0.08f;  // metres: the capsule stops half of it short of what it walks into
  float min_move_distance = 0.001f;
  float step_offset = 0.3f;  // metres: higher steps are walls
  float push_mass = 80;      // kg: pushes bodies as a body this heavy walking into them would; 0 never

  void fields(FieldVisitor& v) override;

  // Moves by motion (world, metres), sliding along obstacles; returns what was hit.
  int move(Vec3 motion);
  // Moves at speed (m/s, y ignored) for this frame with gravity; true when grounded.
  bool simple_move(Vec3 speed);
  bool is_grounded() const { return grounded_; }
  Vec3 velocity() const { return velocity_; }

  std::unique_ptr<btCollisionShape> build_shape(Vec3 scale) override;
  Vec3 shape_center() const override { return center; }
  bool is_kinematic_shape() const override { return true; }
  bool joins_compound() const override { return false; }

 private:
  bool grounded_ = false;
  float fall_speed_ = 0;
  Vec3 velocity_;
};

}  // namespace vk
