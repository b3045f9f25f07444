#include "platform/physics/Physics.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/physics/Internal.h"
#include "platform/physics/PhysicsWorld.h"

namespace vk {

namespace {
PhysicsWorld& world() { return Engine::current().service<PhysicsWorld>(); }

bool hits_triggers(QueryTriggers t) {
  return t == QueryTriggers::Collide || (t == QueryTriggers::UseGlobal && world().queries_hit_triggers);
}

// The collider behind a Bullet object (a compound's child by index), when its layer is asked for.
Collider* wanted(const btCollisionObject* o, int child, std::uint32_t mask) {
  bool compound = o->getCollisionShape()->getShapeType() == COMPOUND_SHAPE_PROXYTYPE;
  Collider* c = PhysicsWorld::collider_of(o, compound ? child : -1);
  return c && ((mask >> (c->game_object().layer & 31)) & 1u) ? c : nullptr;
}

struct Overlaps : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* probe;
  std::uint32_t mask;
  bool triggers;
  std::vector<Collider*> found;
  Overlaps(const btCollisionObject* p, std::uint32_t m, bool t) : probe(p), mask(m), triggers(t) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return triggers || o->hasContactResponse();
  }
  btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    const btCollisionObjectWrapper* other = a->getCollisionObject() == probe ? b : a;
    if (p.getDistance() > 0) return 0;
    // A compound's children come wrapped one by one, each with its index.
    Collider* c = wanted(other->getCollisionObject(), other->m_index, mask);
    if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return 0;
  }
};

std::vector<Collider*> overlap(btCollisionShape& shape, Vec3 center, Quat orientation, std::uint32_t mask,
                               QueryTriggers triggers) {
  PhysicsWorld& w = world();
  w.sync();
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(btTransform(phys::bt(orientation), phys::bt(center)));
  Overlaps q(&probe, mask, hits_triggers(triggers));
  w.bullet().contactTest(&probe, q);
  return std::move(q.found);
}

struct Sweep : btCollisionWorld::ClosestConvexResultCallback {
  std::uint32_t mask;
  bool triggers;
  Collider* collider = nullptr;
  Sweep(const btVector3& from, const btVector3& to, std::uint32_t m, bool t)
      : ClosestConvexResultCallback(from, to), mask(m), triggers(t) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return triggers || o->hasContactResponse();
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normal_in_world) override {
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = wanted(r.m_hitCollisionObject, child, mask);
    if (!c) return m_closestHitFraction;
    collider = c;
    return ClosestConvexResultCallback::addSingleResult(r, normal_in_world);
  }
};

bool refused(Vec3 a, Vec3 b, float r) {
  if (is_finite(a) && is_finite(b) && std::isfinite(r)) return false;
  log::warn("Physics: a shape query with a non-finite position, size or direction refused");
  return true;
}

}  // namespace

std::vector<Collider*> Physics::overlap_sphere(Vec3 center, float radius, std::uint32_t mask, QueryTriggers triggers) {
  if (refused(center, {}, radius) || !(radius > 0)) return {};
  btSphereShape shape(radius);
  return overlap(shape, center, Quat::identity(), mask, triggers);
}

std::vector<Collider*> Physics::overlap_box(Vec3 center, Vec3 half, Quat orientation, std::uint32_t mask,
                                            QueryTriggers triggers) {
  if (refused(center, half, 0) || !phys::finite(orientation) || !(half.x > 0 && half.y > 0 && half.z > 0)) return {};
  btBoxShape shape(phys::bt(half));
  shape.setMargin(0);
  return overlap(shape, center, orientation.normalized(), mask, triggers);
}

bool Physics::sphere_cast(Vec3 origin, float radius, Vec3 direction, RaycastHit* hit, float max_distance,
                          std::uint32_t mask, QueryTriggers triggers) {
  if (refused(origin, direction, radius) || std::isnan(max_distance)) return false;
  if (!(radius > 0) || !(max_distance > 0) || direction.sqr_length() < 1e-12f) return false;
  PhysicsWorld& w = world();
  w.sync();
  float len = std::min(max_distance, 1e6f);
  Vec3 end = origin + direction.normalized() * len;
  btSphereShape shape(radius);
  btTransform from(btQuaternion::getIdentity(), phys::bt(origin)), to(btQuaternion::getIdentity(), phys::bt(end));
  Sweep q(from.getOrigin(), to.getOrigin(), mask, hits_triggers(triggers));
  w.bullet().convexSweepTest(&shape, from, to, q);
  if (!q.hasHit() || !q.collider) return false;
  if (hit) {
    hit->point = phys::vk(q.m_hitPointWorld);
    hit->normal = phys::vk(q.m_hitNormalWorld.normalized());
    hit->distance = float(q.m_closestHitFraction) * len;
    hit->collider = q.collider;
    hit->rigidbody = q.collider->attached_rigidbody();
    hit->game_object = &q.collider->game_object();
    hit->triangle_index = -1;
  }
  return true;
}

bool Physics::raycast(Vec3 origin, Vec3 direction, RaycastHit* hit, float max_distance,
                      std::uint32_t layer_mask, QueryTriggers triggers) {
  // The world syncs before it casts, so objects moved since the last step are met at their new
  // place.
  return world().raycast(origin, direction, max_distance, layer_mask, triggers, hit);
}

void Physics::raycast_past(const GameObject& self, std::span<RayCast> casts, std::uint32_t layer_mask,
                           QueryTriggers triggers) {
  world().raycast_past(self, casts, layer_mask, triggers);
}

std::vector<RaycastHit> Physics::raycast_all(Vec3 origin, Vec3 direction, float max_distance,
                                             std::uint32_t layer_mask, QueryTriggers triggers) {
  return world().raycast_all(origin, direction, max_distance, layer_mask, triggers);
}

void Physics::ignore_layer_collision(int a, int b, bool ignore) {
  world().ignore_layer_collision(a, b, ignore);
}
// Inverted, as the world's masks store which layers do collide.
bool Physics::get_ignore_layer_collision(int a, int b) { return !world().layers_collide(a, b); }
Vec3 Physics::gravity() { return world().gravity(); }
void Physics::set_gravity(Vec3 g) { world().set_gravity(g); }
bool Physics::queries_hit_triggers() { return world().queries_hit_triggers; }
void Physics::set_queries_hit_triggers(bool on) { world().queries_hit_triggers = on; }

}  // namespace vk
