#pragma once
// A collider from a triangle mesh: the catalogue mesh named by `mesh`, or one set in code. Convex
// uses the hull of the vertices; otherwise the triangles themselves (static or kinematic only: a
// dynamic body uses the hull). A degenerate mesh is refused with a warning and collides with nothing.
#include <memory>

#include "platform/physics/Collider.h"
#include "platform/physics/MeshData.h"

class btTriangleIndexVertexArray;
class btBvhTriangleMeshShape;

namespace vk {

class MeshCollider : public Collider {
  VK_COMPONENT(MeshCollider)
  MeshCollider();
  ~MeshCollider() override;
  MeshRef mesh;
  bool convex = false;

  void fields(FieldVisitor& v) override;
  void set_mesh(MeshData data);  // replaces the catalogue mesh; call refresh() when live
  std::unique_ptr<btCollisionShape> build_shape(Vec3 scale) override;

 private:
  std::shared_ptr<const MeshData> data_;
  std::unique_ptr<btTriangleIndexVertexArray> arrays_;
  std::unique_ptr<btBvhTriangleMeshShape> tree_;
};

}  // namespace vk
