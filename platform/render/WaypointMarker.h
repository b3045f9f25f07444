#pragma once
// An on-screen marker pointing at a scene object (mission targets, checkpoints): an icon with a
// label drawn over the 3D view where the main camera sees the target. A target off the screen or
// behind the camera is shown at the screen edge in its direction, so the player knows where to
// turn; it never appears mirrored in the middle of the screen.
#include <optional>
#include <string>

#include "platform/core/Component.h"

namespace vk {

struct MarkerPlacement {
  Vec2 position;   // screen pixels from the bottom-left, inside the edge margin
  bool on_screen;  // the target itself is in view; false when clamped to the edge
  float distance;  // metres from the camera to the target
};

class WaypointMarker : public Component {
  VK_COMPONENT(WaypointMarker)
  Ref<GameObject> target;  // "." for the marker's own object; none or removed: nothing to show
  std::string label;
  SpriteRef icon;
  Color color = Color::white();
  bool visible = true;
  float edge_margin = 32;  // pixels kept between a clamped marker and the screen edge

  static constexpr bool kUnique = true;
  void fields(FieldVisitor& v) override;

  // Where to draw the marker for the main camera; none without a camera or a target.
  std::optional<MarkerPlacement> placement() const;
};

}  // namespace vk
