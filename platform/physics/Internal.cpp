#include "platform/physics/Internal.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace vk::phys {

std::string describe(const Component& c) { return c.game_object().path() + " " + c.type_name(); }

bool RayQuery::needsCollision(btBroadphaseProxy* proxy) const {
  auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (o == skip) return false;
  return hit_triggers || o->hasContactResponse();
}

btScalar RayQuery::addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) {
  const btCollisionObject* o = r.m_collisionObject;
  const btCollisionShape* shape = o->getCollisionShape();
  bool compound = shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE;
  int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
  Collider* c = PhysicsWorld::collider_of(o, compound ? index : -1);
  if (!c || !((mask >> (c->game_object().layer & 31)) & 1u)) return m_closestHitFraction;
  float fraction = float(r.m_hitFraction);
  if (!all && fraction >= m_closestHitFraction) return m_closestHitFraction;
  btVector3 n = normal_in_world ? r.m_hitNormalLocal : o->getWorldTransform().getBasis() * r.m_hitNormalLocal;
  RaycastHit h;
  h.point = vk(from.lerp(to, fraction));
  h.normal = vk(n.normalized());
  h.distance = fraction * float((to - from).length());
  h.collider = c;
  h.rigidbody = c->attached_rigidbody();
  h.game_object = &c->game_object();
  h.triangle_index = compound ? -1 : index;
  if (all) {
    for (RaycastHit& old : hits)
      if (old.collider == c) {
        if (h.distance < old.distance) old = h;
        return m_closestHitFraction;
      }
    hits.push_back(h);
    m_collisionObject = o;
    return m_closestHitFraction;
  }
  best = h;
  m_closestHitFraction = fraction;
  m_collisionObject = o;
  return fraction;
}

}  // namespace vk::phys
