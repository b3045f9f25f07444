#pragma once
// A capsule moved by its owner (walkers, animals): moves slide along what they hit, gravity comes
// with simple_move. It pushes nothing and is pushed by nothing, but bodies collide with it.
#include "platform/physics/Collider.h"

namespace vk {

enum CollisionFlags : int { kCollidedNone = 0, kCollidedSides = 1, kCollidedAbove = 2, kCollidedBelow = 4 };

class CharacterController : public Collider {
  VK_COMPONENT(CharacterController)
  static constexpr bool kUnique = true;
  Vec3 center;
  float height = 2;
  float radius = 0.5f;
  float slope_limit = 45;  // degrees: steeper ground is a wall
  float skin_width = 0.08f;
  float min_move_distance = 0.001f;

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
