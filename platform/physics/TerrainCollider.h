#pragma once
// A height-field collider. The grid's corner sits at the object's origin and spans +x and +z (the
// object's scale stretches it). Data from the catalogue mesh named by `terrain`
// ({"heightfield": {...}}, see HeightField.h) or set in code.
#include <memory>

#include "platform/core/HeightField.h"
#include "platform/physics/Collider.h"

namespace vk {

class TerrainCollider : public Collider {
  VK_COMPONENT(TerrainCollider)
  MeshRef terrain;

  void fields(FieldVisitor& v) override;
  void set_height_field(std::shared_ptr<const HeightField> field);  // call refresh() when live
  const HeightField* height_field() const;
  // World height of the surface under a world point (x and z used).
  float sample_height(Vec3 world_point) const;

  std::unique_ptr<btCollisionShape> build_shape(Vec3 scale) override;
  Vec3 shape_center() const override;
  bool joins_compound() const override { return false; }

 private:
  std::shared_ptr<const HeightField> field_;
};

}  // namespace vk
