#pragma once
// Shared by the physics sources only: conversions and the ray query used by ray casts and wheels.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/Physics.h"

namespace vk {
class Collider;
}

namespace vk::phys {

inline btVector3 bt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 vk(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
inline btQuaternion bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat vk(const btQuaternion& q) { return {float(q.x()), float(q.y()), float(q.z()), float(q.w())}; }
inline bool finite(const btVector3& v) {
  return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}
inline bool finite(Quat q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// "Car/Body BoxCollider", for warnings.
std::string describe(const Component& c);

struct RaySlabs;

// Ray query over colliders: layer mask per collider, triggers optional, one Bullet object skipped,
// and the colliders of one object's subtree passed through. Keeps the closest hit, or
// with `all` the closest hit of each collider.
struct RayQuery : btCollisionWorld::RayResultCallback {
  btVector3 from, to;
  std::uint32_t mask = Physics::kAllLayers;
  bool hit_triggers = true;
  bool all = false;
  const btCollisionObject* skip = nullptr;
  const GameObject* ignore = nullptr;
  RaycastHit best;
  std::vector<RaycastHit> hits;

  // Other convex shapes take Bullet's GJK cast; boxes are solved exactly (see run).
  RayQuery(const btVector3& f, const btVector3& t) : from(f), to(t) {
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }
  // Casts the ray through the world's colliders. Boxes, alone or in a body, are met exactly: both
  // of Bullet's convex casts lose the face of a box tens of metres long (missed hits, tilted
  // normals), which shook wheels on long roads and big floors.
  void run(btCollisionWorld& world);
  // As run, among leaves of the broad phase gathered by leaves_in around the ray.
  void run(const std::vector<const btDbvtNode*>& leaves);
  void test(const btCollisionObject* o);
  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override;

 private:
  bool ignored(const Collider& c) const;
  bool crosses(const btDbvtNode* node, const RaySlabs& ray) const;
  void visit(const btDbvtNode* leaf);
  void test_shape(const btCollisionObject* o, const btCollisionShape* shape, const btTransform& pose,
                  int child);
};

// The leaves of the broad phase whose boxes meet the box lo..hi, in the order RayQuery::run meets
// them: rays that stay inside the box are then cast among these alone.
void leaves_in(btCollisionWorld& world, btVector3 lo, btVector3 hi, std::vector<const btDbvtNode*>& out);

}  // namespace vk::phys
