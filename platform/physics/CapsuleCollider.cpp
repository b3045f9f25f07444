/*
 * Builds a Bullet capsule along the chosen local axis from the scaled radius and height, or no
 * shape when they are unusable.
 */
#include "platform/physics/CapsuleCollider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/physics/Internal.h"

namespace vk {

VK_REGISTER(CapsuleCollider);

void CapsuleCollider::fields(FieldVisitor& v) {
  Collider::fields(v);
  v("center", center);
  v("radius", radius);
  v("height", height);
  v("direction", direction);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::build_shape(Vec3 scale) {
  Vec3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  int axis = std::clamp(int(direction), 0, 2);
  float along = s[axis];
  // The radius follows the larger of the two cross scales, since a capsule's section stays round.
  float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
  float r = radius * across;
  float h = height * along;
  if (!std::isfinite(r) || !std::isfinite(h) || r < 1e-4f) {
    log::warn(phys::describe(*this) +
              ": radius or height is degenerate or not finite; the capsule collides with nothing");
    return nullptr;
  }
  // Bullet wants the length between the cap centres: height 2 with radius 0.5 leaves 1, height 0.5
  // leaves 0, a ball.
  float cylinder = std::max(h - 2 * r, 0.0f);  // a capsule never shorter than its ball
  if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
  if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
  return std::make_unique<btCapsuleShape>(r, cylinder);
}

}  // namespace vk
