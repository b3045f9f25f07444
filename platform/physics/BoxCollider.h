/*
 * Declares a box-shaped collider whose size is full edge lengths, multiplied by the scale when the
 * shape is built.
 */
#pragma once
#include "platform/physics/Collider.h"

namespace vk {

class BoxCollider : public Collider {
  VK_COMPONENT(BoxCollider)
  Vec3 center;
  Vec3 size{1, 1, 1};

  void fields(FieldVisitor& v) override;
  std::unique_ptr<btCollisionShape> build_shape(Vec3 scale) override;
  Vec3 shape_center() const override { return center; }
};

}  // namespace vk
