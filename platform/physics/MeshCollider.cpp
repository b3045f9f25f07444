/*
 * Builds the Bullet shape of a mesh collider, either the convex hull of its vertices or its
 * triangles behind a bounding volume tree. The mesh is set in code or read from the catalogue at
 * the first build and then kept. The tree is kept as well, and each triangle shape handed out is a
 * light wrapper that adds the scale.
 */
#include "platform/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/AssetDb.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/physics/Internal.h"
#include "platform/physics/Rigidbody.h"

namespace vk {

VK_REGISTER(MeshCollider);

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::fields(FieldVisitor& v) {
  Collider::fields(v);
  v("mesh", mesh);
  v("convex", convex);
}

void MeshCollider::set_mesh(MeshData data) { data_ = std::make_shared<const MeshData>(std::move(data)); }

std::unique_ptr<btCollisionShape> MeshCollider::build_shape(Vec3 scale) {
  if (!data_ && !mesh.empty()) {
    const nlohmann::json* d = engine().assets().find(AssetKind::Mesh, mesh.name);
    try {
      if (!d) throw std::invalid_argument("no such mesh in the catalogue");
      data_ = std::make_shared<const MeshData>(MeshData::from_json(*d));
    } catch (const std::invalid_argument& e) {
      log::warn(phys::describe(*this) + ": mesh \"" + mesh.name + "\": " + e.what() +
                "; it collides with nothing");
      return nullptr;
    }
  }
  if (!data_) {
    log::warn(phys::describe(*this) + ": no mesh; it collides with nothing");
    return nullptr;
  }
  Rigidbody* body = attached_rigidbody();
  // Triangles are kept for static colliders and under kinematic bodies; a dynamic body forces the
  // hull even when convex is off.
  bool hull = convex || (body && !body->is_kinematic);
  if (!convex && hull)
    log::warn(phys::describe(*this) +
              ": a triangle mesh cannot move with a dynamic body; using its convex hull");
  // Checked on each build because the answer depends on the body: a flat plane is fine as
  // triangles but is refused as a hull.
  if (std::string why = data_->problem(hull); !why.empty()) {
    log::warn(phys::describe(*this) + ": the mesh is degenerate (" + why + "); it collides with nothing");
    return nullptr;
  }
  btVector3 s = phys::bt(scale);
  if (hull) {
    auto shape = std::make_unique<btConvexHullShape>();
    // Passing false puts off the bounds update, so recalcLocalAabb() does it once instead of at
    // each point.
    for (const Vec3& v : data_->vertices) shape->addPoint(phys::bt(v), false);
    shape->recalcLocalAabb();
    shape->setLocalScaling(s);
    shape->optimizeConvexHull();
    shape->setMargin(0.01f);  // the margin lies outside a hull's points
    return shape;
  }
  if (!tree_) {
    arrays_ = std::make_unique<btTriangleIndexVertexArray>(
        int(data_->triangles.size() / 3), const_cast<int*>(data_->triangles.data()), int(3 * sizeof(int)),
        int(data_->vertices.size()), const_cast<float*>(&data_->vertices[0].x), int(sizeof(Vec3)));
    tree_ = std::make_unique<btBvhTriangleMeshShape>(arrays_.get(), true);
    tree_->setMargin(0);
  }
  // The scale sits in the wrapper, so a new scale does not need a new tree.
  auto shape = std::make_unique<btScaledBvhTriangleMeshShape>(tree_.get(), s);
  shape->setMargin(0);
  return shape;
}

}  // namespace vk
