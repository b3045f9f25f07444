#include "platform/physics/CharacterController.h"

#include <btBulletDynamicsCommon.h>

#include <bit>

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

}  // namespace

void CharacterController::fields(FieldVisitor& v) {
  Collider::fields(v);
  v("center", center);
  v("height", height);
  v("radius", radius);
  v("slope_limit", slope_limit);
  v("skin_width", skin_width);
  v("min_move_distance", min_move_distance);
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
  auto* capsule = self ? static_cast<btConvexShape*>(self->getCollisionShape()) : nullptr;
  if (!capsule || motion.length() < min_move_distance) {
    if (!capsule) transform().set_position(start + motion);
    velocity_ = Time::delta() > 0 ? motion / Time::delta() : Vec3{};
    return kCollidedNone;
  }
  int flags = kCollidedNone;
  float floor_cos = std::cos(std::clamp(slope_limit, 0.0f, 90.0f) * kDeg2Rad);
  btQuaternion rot = bt(transform().rotation());
  btVector3 pos = bt(transform().transform_point(center));
  btVector3 rest = bt(motion);
  std::uint32_t mask = world.collision_mask(game_object().layer);
  for (int pass = 0; pass < 4 && rest.length2() > 1e-10f; ++pass) {
    btVector3 to = pos + rest;
    Sweep s(pos, to, self, mask);
    world.bullet().convexSweepTest(capsule, btTransform(rot, pos), btTransform(rot, to), s,
                                   skin_width * 0.5f);
    if (!s.hasHit()) {
      pos = to;
      break;
    }
    btVector3 n = s.m_hitNormalWorld.normalized();
    float travel = float(rest.length());
    float keep = std::max(0.0f, float(s.m_closestHitFraction) * travel - skin_width * 0.5f);
    pos += rest.normalized() * keep;
    float up = float(n.y());
    flags |= up >= floor_cos ? kCollidedBelow : up <= -0.7f ? kCollidedAbove : kCollidedSides;
    rest = (rest.normalized() * (travel - keep));
    rest -= n * rest.dot(n);  // slide along what was hit
  }
  Vec3 moved = phys::vk(pos) - transform().transform_point(center);
  transform().set_position(start + moved);
  world.place(*this);
  grounded_ = (flags & kCollidedBelow) != 0;
  velocity_ = Time::delta() > 0 ? moved / Time::delta() : Vec3{};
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
