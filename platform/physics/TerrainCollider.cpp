#include "platform/physics/TerrainCollider.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/AssetDb.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneBuilder.h"
#include "platform/physics/Internal.h"

namespace vk {

VK_REGISTER(TerrainCollider);

namespace {
// Bullet reads the heights in place; the shape keeps the field alive. Flipped quad edges give the
// (i, j)–(i+1, j+1) diagonal that HeightField samples.
struct FieldShape : btHeightfieldTerrainShape {
  // The base is initialised before the member, so f is still valid while its sizes and heights are
  // read.
  FieldShape(std::shared_ptr<const HeightField> f)
      : btHeightfieldTerrainShape(f->samples_x(), f->samples_z(), f->heights().data(), 1.0f, f->min_height(),
                                  f->max_height(), 1, PHY_FLOAT, true),
        field(std::move(f)) {}
  std::shared_ptr<const HeightField> field;
};
}  // namespace

void TerrainCollider::fields(FieldVisitor& v) {
  Collider::fields(v);
  v("terrain", terrain);
}

void TerrainCollider::set_height_field(std::shared_ptr<const HeightField> f) { field_ = std::move(f); }

const HeightField* TerrainCollider::height_field() const {
  if (!field_ && !terrain.empty()) {
    try {
      const_cast<TerrainCollider*>(this)->field_ = engine().assets().height_field(terrain.name);
    } catch (const SceneError& e) {
      log::warn(phys::describe(*this) + ": terrain: " + e.what());
      const_cast<TerrainCollider*>(this)->terrain.name.clear();
    }
  }
  return field_.get();
}

float TerrainCollider::sample_height(Vec3 p) const {
  const HeightField* f = height_field();
  if (!f) return transform().position().y;
  Vec3 local = transform().inverse_transform_point(p);
  // Sampling is in local space, so the way back applies scale: a sample of 3 under y scale 2 at
  // height 10 gives 16.
  return transform().transform_point({local.x, f->sample(local.x, local.z), local.z}).y;
}

// Unscaled: size 100 by 60 with heights 2 to 10 gives (50, 6, 30).
Vec3 TerrainCollider::shape_center() const {
  const HeightField* f = height_field();
  if (!f) return {};
  // Bullet centres the shape on its bounds.
  return {f->size().x * 0.5f, 0.5f * (f->min_height() + f->max_height()), f->size().y * 0.5f};
}

std::unique_ptr<btCollisionShape> TerrainCollider::build_shape(Vec3 scale) {
  if (!height_field()) {
    log::warn(phys::describe(*this) + ": no height field; it collides with nothing");
    return nullptr;
  }
  auto shape = std::make_unique<FieldShape>(field_);
  // The shape's samples are one unit apart, so cell size enters here: cell 2 under scale 3 spaces
  // them 6 apart.
  shape->setLocalScaling(btVector3(field_->cell_x() * scale.x, scale.y, field_->cell_z() * scale.z));
  shape->setMargin(0);
  return shape;
}

}  // namespace vk
