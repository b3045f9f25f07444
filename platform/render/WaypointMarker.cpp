#include "platform/render/WaypointMarker.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/render/Camera.h"
#include "platform/services/Device.h"

namespace vk {

VK_REGISTER(WaypointMarker);

void WaypointMarker::fields(FieldVisitor& v) {
  v("target", target);
  v("label", label);
  v("icon", icon);
  v("color", color);
  v("visible", visible);
  v("edge_margin", edge_margin);
}

std::optional<MarkerPlacement> WaypointMarker::placement() const {
  const Camera* camera = Camera::main();
  const GameObject* object = target.get();
  if (!camera || !object) return std::nullopt;
  const Vec3 world = object->transform().position();
  const Vec3 p = camera->world_to_screen_point(world);
  const float distance = vk::distance(world, camera->transform().position());

  const Vec2 screen = screen_size();
  const Vec2 center = screen * 0.5f;
  const float margin = std::clamp(edge_margin, 0.0f, std::min(center.x, center.y));
  const Vec2 half{center.x - margin, center.y - margin};  // reach from the centre to the margin
  Vec2 d{p.x - center.x, p.y - center.y};
  if (p.z > 0 && std::fabs(d.x) <= half.x && std::fabs(d.y) <= half.y)
    return MarkerPlacement{{p.x, p.y}, true, distance};

  // Behind the camera the projection comes out mirrored through the centre: flip it back.
  if (p.z <= 0) d = d * -1.0f;
  if (d.length() < 1e-3f) d = {0, -1};  // straight behind: the bottom edge
  constexpr float kFar = std::numeric_limits<float>::max();
  const float scale =
      std::min(d.x != 0 ? half.x / std::fabs(d.x) : kFar, d.y != 0 ? half.y / std::fabs(d.y) : kFar);
  return MarkerPlacement{center + d * scale, false, distance};
}

}  // namespace vk
