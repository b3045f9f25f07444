/*
 * Builds a Bullet box from the scaled size, or no shape when the result is unusable.
 */
#include "platform/physics/BoxCollider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/physics/Internal.h"

namespace vk {

VK_REGISTER(BoxCollider);

void BoxCollider::fields(FieldVisitor& v) {
  Collider::fields(v);
  v("center", center);
  v("size", size);
}

std::unique_ptr<btCollisionShape> BoxCollider::build_shape(Vec3 scale) {
  Vec3 half = vk::scale(size, scale) * 0.5f;
  // Bullet takes half extents; mirrored scales give negative ones, hence the absolute values.
  half = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
  if (!is_finite(half) || std::min({half.x, half.y, half.z}) < 1e-4f) {
    log::warn(phys::describe(*this) + ": size is degenerate or not finite; the box collides with nothing");
    return nullptr;
  }
  auto s = std::make_unique<btBoxShape>(phys::bt(half));
  // Thin boxes get a smaller margin: a smallest half extent of 0.1 gives 0.02, not 0.04.
  s->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
  return s;
}

}  // namespace vk
