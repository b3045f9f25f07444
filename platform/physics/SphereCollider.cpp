/*
 * Builds a Bullet sphere from the radius, with the object's scale baked in, since a sphere cannot
 * stretch by axis.
 */
#include "platform/physics/SphereCollider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/physics/Internal.h"

namespace vk {

VK_REGISTER(SphereCollider);

void SphereCollider::fields(FieldVisitor& v) {
  Collider::fields(v);
  v("center", center);
  v("radius", radius);
}

std::unique_ptr<btCollisionShape> SphereCollider::build_shape(Vec3 scale) {
  // Mirrored axes count by magnitude: radius 0.5 under scale (1, -3, 2) gives 1.5.
  float r = radius * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  if (!std::isfinite(r) || r < 1e-4f) {
    log::warn(phys::describe(*this) +
              ": radius is degenerate or not finite; the sphere collides with nothing");
    return nullptr;
  }
  return std::make_unique<btSphereShape>(r);
}

}  // namespace vk
