/*
 * Declares a capsule-shaped collider with its size, centre and axis.
 */
#pragma once
#include "platform/physics/Collider.h"

namespace vk {

// The order matters: build_shape uses the value as an index into the scale.
enum class CapsuleDirection { X, Y, Z };

class CapsuleCollider : public Collider {
  VK_COMPONENT(CapsuleCollider)
  Vec3 center;
  float radius = 0.5f;
  float height = 2;  // end to end, caps included
  CapsuleDirection direction = CapsuleDirection::Y;

  void fields(FieldVisitor& v) override;
  std::unique_ptr<btCollisionShape> build_shape(Vec3 scale) override;
  Vec3 shape_center() const override { return center; }
};

}  // namespace vk
