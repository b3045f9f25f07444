#pragma once
#include "platform/physics/Collider.h"

namespace vk {

class SphereCollider : public Collider {
  VK_COMPONENT(SphereCollider)
  Vec3 center;
  float radius = 0.5f;  // scaled by the largest axis of the object's scale

  void fields(FieldVisitor& v) override;
  std::unique_ptr<btCollisionShape> build_shape(Vec3 scale) override;
  Vec3 shape_center() const override { return center; }
};

}  // namespace vk
