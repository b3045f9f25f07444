#include "platform/physics/CharacterController.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <bit>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/physics/Internal.h"
#include "platform/physics/PhysicsWorld.h"

namespace vk {

using phys::bt;

VK_REGISTER(CharacterController);

namespace {

// Closest solid hit of a capsule sweep, skipping the controller itself and triggers.
struct Sweep : btCollisionWorld::ClosestConvexResultCallback {
  const btCollisionObject* self;
  std::uint32_t mask;
  Sweep(const btVector3& a, const btVector3& b, const btCollisionObject* s, std::uint32_t m)
      : ClosestConvexResultCallback(a, b), self(s), mask(m) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == self || !o->hasContactResponse()) return false;
    return (mask >> (std::countr_zero(unsigned(proxy->m_collisionFilterGroup)) & 31)) & 1u;
  }
};

// A dynamic body met on the way, and the direction the controller pressed it in (level, unit).
struct Press {
  btRigidBody* body;
  btVector3 along;
};

// What is left of a move that met a surface: the part into it taken away.
btVector3 along(const btVector3& rest, const btVector3& n) {
  const float into = float(rest.dot(n));
  return into < 0 ? rest - n * into : rest;
}

// The same against a surface too steep to stand on: it stops level motion as an upright wall would
// and only what falls onto it slides off, so that pressing into it never lifts the controller.
btVector3 along_wall(const btVector3& rest, const btVector3& n) {
  const btVector3 level(n.x(), 0, n.z());
  if (level.length2() < 1e-12f) return along(rest, n);
  return along(btVector3(rest.x(), 0, rest.z()), level.normalized()) + along(btVector3(0, rest.y(), 0), n);
}

// What a sweep ran into.
struct Hit {
  int flags = kCollidedNone;  // the side it was met on; none when nothing was in the way
  btVector3 normal, point;
  btRigidBody* body = nullptr;  // when dynamic
};

// Capsule sweeps for one move.
struct Mover {
  btCollisionWorld& world;
  btCapsuleShape* capsule;
  btCollisionObject* self;
  btQuaternion rot;
  std::uint32_t mask;
  float skin, floor_cos;

  // Moves straight by delta, stopping half the skin width short of what is in the way. Whatever lies
  // within that half skin ahead counts as hit, so a controller resting on the ground stays grounded
  // and never sinks into a body (the world would shove the body out as if the capsule were a wall).
  Hit sweep(btVector3& pos, const btVector3& delta) const {
    const float travel = float(delta.length());
    if (travel < 1e-6f) return {};
    const float gap = skin * 0.5f;
    const btVector3 dir = delta / travel, to = pos + dir * (travel + gap);
    Sweep s(pos, to, self, mask);
    world.convexSweepTest(capsule, btTransform(rot, pos), btTransform(rot, to), s, 0);
    Hit hit;
    hit.normal = s.hasHit() ? s.m_hitNormalWorld.normalized() : btVector3(0, 0, 0);
    if (hit.normal.dot(dir) >= 0) {  // nothing ahead; a touch it moves away from does not hold it
      pos += delta;
      return {};
    }
    pos += dir * std::max(0.0f, float(s.m_closestHitFraction) * (travel + gap) - gap);
    hit.point = s.m_hitPointWorld;
    btRigidBody* rb = btRigidBody::upcast(const_cast<btCollisionObject*>(s.m_hitCollisionObject));
    hit.body = rb && rb->getInvMass() > 0 ? rb : nullptr;
    const float up = float(hit.normal.y());
    hit.flags = up >= floor_cos ? kCollidedBelow : up <= -0.7f ? kCollidedAbove : kCollidedSides;
    return hit;
  }

  // Moves by motion, sliding along what it hits; notes the dynamic bodies pressed on the way.
  int slide(btVector3& pos, btVector3 rest, std::vector<Press>& pressed) const {
    int flags = kCollidedNone;
    for (int pass = 0; pass < 4 && rest.length2() > 1e-10f; ++pass) {
      const btVector3 from = pos;
      const Hit hit = sweep(pos, rest);
      if (!hit.flags) break;
      flags |= hit.flags;
      const btVector3 level(-hit.normal.x(), 0, -hit.normal.z());
      if (hit.body && level.length2() > 1e-6f) pressed.push_back(Press{hit.body, level.normalized()});
      rest -= pos - from;
      rest = hit.flags == kCollidedSides ? along_wall(rest, hit.normal) : along(rest, hit.normal);
    }
    return flags;
  }

  // Height of the capsule's lowest point below its centre.
  float foot() const { return float(capsule->getHalfHeight() + capsule->getRadius()); }
};

float level_distance(const btVector3& a, const btVector3& b) {
  return std::hypot(float(b.x() - a.x()), float(b.z() - a.z()));
}

// Tries a level move again raised by step_offset, then settles back down; keeps that when it gets
// further and comes down on something at most step_offset above the foot. The rounded foot meets a
// step's edge before the step: the raised moves first bring it closer, then onto the edge, then over.
void climb(const Mover& mover, float step_offset, const btVector3& base, const btVector3& level,
           btVector3& pos, int& flags, std::vector<Press>& pressed) {
  if (!(step_offset > 0) || !std::isfinite(step_offset)) return;
  btVector3 p = base;
  mover.sweep(p, btVector3(0, step_offset, 0));
  const float raised = float(p.y() - base.y());
  if (raised < 1e-3f) return;  // no headroom
  std::vector<Press> on_step;
  const int across = mover.slide(p, level, on_step);
  const Hit landing = mover.sweep(p, btVector3(0, -raised, 0));
  const float rise = float(landing.point.y() - base.y()) + mover.foot();
  if (!(landing.flags & (kCollidedBelow | kCollidedSides)) || rise > step_offset) return;
  if (level_distance(base, p) <= level_distance(base, pos) + 1e-4f) return;
  pos = p;
  flags = across | kCollidedBelow;
  pressed = std::move(on_step);
}

// Pushes each dynamic body pressed as a body of push_mass moving with the controller would in a
// collision that does not bounce: along the level press direction, and only while closing in.
void push(const std::vector<Press>& pressed, float push_mass, Vec3 motion, float dt) {
  if (!(push_mass > 0) || !std::isfinite(push_mass) || !(dt > 0)) return;
  const btVector3 v = bt(motion / dt);
  for (auto it = pressed.begin(); it != pressed.end(); ++it) {
    auto same = [&](const Press& p) { return p.body == it->body; };
    if (std::find_if(pressed.begin(), it, same) != it) continue;  // once per body and move
    const float closing = float((v - it->body->getLinearVelocity()).dot(it->along));
    if (closing <= 0) continue;
    const float mass = 1 / float(it->body->getInvMass());
    it->body->activate(true);
    it->body->applyCentralImpulse(it->along * (closing * push_mass * mass / (push_mass + mass)));
  }
}

}  // namespace

void CharacterController::fields(FieldVisitor& v) {
  Collider::fields(v);
  v("center", center);
  v("height", height);
  v("radius", radius);
  v("slope_limit", slope_limit);
  v("skin_width", skin_width);
  v("min_move_distance", min_move_distance);
  v("step_offset", step_offset);
  v("push_mass", push_mass);
}

std::unique_ptr<btCollisionShape> CharacterController::build_shape(Vec3 scale) {
  float r = radius * std::max(std::fabs(scale.x), std::fabs(scale.z));
  float h = height * std::fabs(scale.y);
  if (!std::isfinite(r) || !std::isfinite(h) || r < 1e-3f) {
    log::warn(phys::describe(*this) +
              ": radius or height is degenerate or not finite; it moves without collisions");
    return nullptr;
  }
  return std::make_unique<btCapsuleShape>(r, std::max(h - 2 * r, 0.0f));
}

int CharacterController::move(Vec3 motion) {
  if (!is_finite(motion)) {
    log::warn(phys::describe(*this) + ": move by a non-finite distance refused");
    return kCollidedNone;
  }
  PhysicsWorld& world = engine().service<PhysicsWorld>();
  world.sync();
  Vec3 start = transform().position();
  btCollisionObject* self = bullet_object();
  auto* capsule = self ? static_cast<btCapsuleShape*>(self->getCollisionShape()) : nullptr;
  const float dt = Time::delta();
  if (!capsule || motion.length() < min_move_distance) {
    if (!capsule) transform().set_position(start + motion);
    velocity_ = dt > 0 ? motion / dt : Vec3{};
    return kCollidedNone;
  }
  const Mover mover{world.bullet(),
                    capsule,
                    self,
                    bt(transform().rotation()),
                    world.collision_mask(game_object().layer),
                    skin_width,
                    std::cos(std::clamp(slope_limit, 0.0f, 90.0f) * kDeg2Rad)};
  const btVector3 origin = bt(transform().transform_point(center));
  btVector3 pos = origin;
  // Up or down first, then level: standing against a steep edge, gravity does not slide it away.
  std::vector<Press> pressed, walked_into;
  const int fall = mover.slide(pos, btVector3(0, motion.y, 0), pressed);
  const btVector3 base = pos, level(motion.x, 0, motion.z);
  int walked = mover.slide(pos, level, walked_into);
  if (walked & kCollidedSides) climb(mover, step_offset, base, level, pos, walked, walked_into);
  pressed.insert(pressed.end(), walked_into.begin(), walked_into.end());
  push(pressed, push_mass, motion, dt);
  const int flags = fall | walked;

  Vec3 moved = phys::vk(pos) - transform().transform_point(center);
  transform().set_position(start + moved);
  world.place(*this);
  grounded_ = (flags & kCollidedBelow) != 0;
  velocity_ = dt > 0 ? moved / dt : Vec3{};
  return flags;
}

bool CharacterController::simple_move(Vec3 speed) {
  if (!is_finite(speed)) {
    log::warn(phys::describe(*this) + ": simple_move with a non-finite speed refused");
    return grounded_;
  }
  float dt = Time::delta();
  float g = engine().service<PhysicsWorld>().gravity().y;
  fall_speed_ = grounded_ ? g * dt : fall_speed_ + g * dt;
  move(Vec3{speed.x, 0, speed.z} * dt + Vec3{0, fall_speed_ * dt, 0});
  return grounded_;
}

}  // namespace vk
