#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Registry.h"

namespace vk {

VK_REGISTER(SpriteRenderer);

void SpriteRenderer::fields(FieldVisitor& v) {
  Renderer::fields(v);
  v("sprite", sprite);
  v("color", color);
  v("size", size);
  v("flip_x", flip_x);
  v("flip_y", flip_y);
  v("billboard", billboard);
  v("sorting_order", sorting_order);
}

std::optional<Sphere> SpriteRenderer::world_bounds() const {
  Vec3 s = transform().lossy_scale();
  float stretch = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  // Half the diagonal reaches the corners: size 3 by 4 gives 2.5, doubled by a scale of (1, 2, 1).
  return Sphere{transform().position(), size.length() * 0.5f * stretch};
}

}  // namespace vk
