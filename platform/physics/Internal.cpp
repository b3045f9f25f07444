#include "platform/physics/Internal.h"

#include <iterator>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace vk::phys {

std::string describe(const Component& c) { return c.game_object().path() + " " + c.type_name(); }

namespace {

// The ray from + (to − from)·t against a box, for t in [0, 1]. A ray that starts inside misses, as
// Bullet's casts do.
bool ray_box(const btBoxShape& box, const btTransform& pose, const btVector3& from, const btVector3& to,
             btScalar& fraction, btVector3& normal) {
  // Slab test in the box's frame: on each axis the ray lies between two faces from t0 to t1, and
  // it is inside the box where the three intervals overlap. With half = 1, a = -3 and d = 4 an
  // axis gives t0 = 0.5 and t1 = 1.
  const btTransform inv = pose.inverse();
  const btVector3 a = inv * from, d = inv.getBasis() * (to - from);
  const btVector3 half = box.getHalfExtentsWithMargin();
  btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
  int face = -1;
  for (int k = 0; k < 3; ++k) {
    // Parallel to these two faces: dividing by d would blow up, and the axis either rules the box
    // out or sets no limit.
    if (btFabs(d[k]) < SIMD_EPSILON) {
      if (btFabs(a[k]) > half[k]) return false;
      continue;
    }
    btScalar t0 = (-half[k] - a[k]) / d[k], t1 = (half[k] - a[k]) / d[k];
    if (t0 > t1) btSwap(t0, t1);
    if (t0 > enter) {
      enter = t0;
      face = k;
    }
    leave = btMin(leave, t1);
  }
  // face is still -1 for a ray of no length. A negative enter means the ray starts inside the box
  // or beyond it.
  if (face < 0 || enter > leave || enter < 0 || enter > 1) return false;
  btVector3 n(0, 0, 0);
  n[face] = d[face] > 0 ? -1 : 1;
  fraction = enter;
  normal = pose.getBasis() * n;
  return true;
}

// Hands Bullet's hits on one child of a compound to the query, with the child's index.
struct ChildHits : btCollisionWorld::RayResultCallback {
  RayQuery& q;
  int child;
  ChildHits(RayQuery& query, int i) : q(query), child(i) {
    // Starting from the query's fraction lets Bullet skip whatever lies behind the best hit so
    // far.
    m_closestHitFraction = q.m_closestHitFraction;
    m_flags = q.m_flags;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
    btCollisionWorld::LocalShapeInfo info{-1, child};
    // Replaces Bullet's shape info, since collider_of() needs the child's index to tell which
    // collider of the compound was hit. A triangle number is lost here, which is why compound hits
    // report -1.
    r.m_localShapeInfo = &info;
    q.addSingleResult(r, normal_in_world);
    return m_closestHitFraction = q.m_closestHitFraction;
  }
};

}  // namespace

// The ray as the broad phase's boxes see it.
struct RaySlabs {
  btVector3 inverse;
  unsigned signs[3];
  btScalar length;
  explicit RaySlabs(const RayQuery& q) {
    const btVector3 dir = (q.to - q.from).normalized();
    for (int k = 0; k < 3; ++k) {
      inverse[k] = dir[k] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[k];
      signs[k] = inverse[k] < 0;
    }
    length = dir.dot(q.to - q.from);
  }
};

// Whether the ray crosses the node's box nearer than the closest hit so far. A hit inside the box
// lies no nearer than where the ray enters it; the slack covers the convex casts' tolerance.
bool RayQuery::crosses(const btDbvtNode* node, const RaySlabs& ray) const {
  const btVector3 bounds[2] = {node->volume.Mins(), node->volume.Maxs()};
  btScalar enter = 1;
  if (!btRayAabb2(from, ray.inverse, ray.signs, bounds, enter, 0, ray.length)) return false;
  return all || enter <= ray.length * m_closestHitFraction * btScalar(1.0001) + btScalar(0.01);
}

void RayQuery::visit(const btDbvtNode* leaf) {
  auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
  if (m_closestHitFraction > 0 && needsCollision(proxy))
    test(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// Depth first, second child first, the dynamic tree before the static one: the order in which
// Bullet's own walk meets the leaves, so equally near hits resolve alike.
template <class Enter, class Leaf>
void walk_trees(btCollisionWorld& world, Enter&& enter, Leaf&& leaf) {
  // Room for a tree 127 deep on the stack; a deeper one spills into the heap.
  const btDbvtNode* local[128];
  std::vector<const btDbvtNode*> spill;
  // PhysicsWorld builds its worlds on the tree broad phase.
  auto& broadphase = static_cast<btDbvtBroadphase&>(*world.getBroadphase());
  for (const btDbvt& tree : broadphase.m_sets) {
    if (!tree.m_root) continue;
    const btDbvtNode** stack = local;
    size_t depth = 0, room = std::size(local);
    stack[depth++] = tree.m_root;
    while (depth) {
      const btDbvtNode* node = stack[--depth];
      if (!enter(node)) continue;
      if (node->isleaf()) {
        leaf(node);
        continue;
      }
      if (depth + 2 > room) {
        if (stack == local) spill.assign(local, local + depth);
        spill.resize(room * 2);
        stack = spill.data();
        room = spill.size();
      }
      stack[depth++] = node->childs[0];
      stack[depth++] = node->childs[1];
    }
  }
}

void RayQuery::run(btCollisionWorld& world) {
  const RaySlabs ray(*this);
  walk_trees(
      world, [&](const btDbvtNode* n) { return crosses(n, ray); }, [&](const btDbvtNode* n) { visit(n); });
}

// A leaf the ray crosses has every box above it crossed too, and at no lesser closest hit, so
// testing the leaves alone, in walk order, visits what the walk would.
void RayQuery::run(const std::vector<const btDbvtNode*>& leaves) {
  const RaySlabs ray(*this);
  for (const btDbvtNode* leaf : leaves)
    if (crosses(leaf, ray)) visit(leaf);
}

void leaves_in(btCollisionWorld& world, btVector3 lo, btVector3 hi, std::vector<const btDbvtNode*>& out) {
  // Rounding slack: a box a ray only grazes must be among them.
  const btVector3 slack = (lo.absolute() + hi.absolute()) * btScalar(1e-5) + btVector3(0.01f, 0.01f, 0.01f);
  lo -= slack;
  hi += slack;
  out.clear();
  walk_trees(
      world,
      [&](const btDbvtNode* n) {
        const btVector3 &a = n->volume.Mins(), &b = n->volume.Maxs();
        return a.x() <= hi.x() && a.y() <= hi.y() && a.z() <= hi.z() && lo.x() <= b.x() && lo.y() <= b.y() &&
               lo.z() <= b.z();
      },
      [&](const btDbvtNode* n) { out.push_back(n); });
}

void RayQuery::test(const btCollisionObject* o) {
  const btCollisionShape* shape = o->getCollisionShape();
  const btTransform& pose = o->getWorldTransform();
  if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return test_shape(o, shape, pose, -1);
  auto* compound = static_cast<const btCompoundShape*>(shape);
  for (int i = 0; i < compound->getNumChildShapes(); ++i)
    test_shape(o, compound->getChildShape(i), pose * compound->getChildTransform(i), i);
}

void RayQuery::test_shape(const btCollisionObject* o, const btCollisionShape* shape, const btTransform& pose,
                          int child) {
  if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
    btScalar fraction;
    btVector3 normal;
    if (!ray_box(*static_cast<const btBoxShape*>(shape), pose, from, to, fraction, normal)) return;
    btCollisionWorld::LocalShapeInfo info{-1, child};
    btCollisionWorld::LocalRayResult r(o, child >= 0 ? &info : nullptr, normal, fraction);
    addSingleResult(r, true);
    return;
  }
  const btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), to);
  auto* object = const_cast<btCollisionObject*>(o);
  if (child < 0) return btCollisionWorld::rayTestSingle(a, b, object, shape, pose, *this);
  btVector3 lo, hi, normal;
  btScalar param = 1;
  shape->getAabb(pose, lo, hi);
  if (!btRayAabb(from, to, lo, hi, param, normal)) return;  // the broadphase only culled the body
  ChildHits hits(*this, child);
  btCollisionWorld::rayTestSingle(a, b, object, shape, pose, hits);
}

bool RayQuery::needsCollision(btBroadphaseProxy* proxy) const {
  auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (o == skip) return false;
  return hit_triggers || o->hasContactResponse();
}

bool RayQuery::ignored(const Collider& c) const {
  for (const GameObject* o = &c.game_object(); o; o = o->parent())
    if (o == ignore) return true;
  return false;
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
  if (ignore && ignored(*c)) return m_closestHitFraction;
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
