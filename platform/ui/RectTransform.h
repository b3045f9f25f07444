#pragma once
// Layout of a UI object: a rectangle placed inside its parent's rectangle by anchors, a pivot, an
// offset and a size, in the units of its canvas (see Canvas). The object's transform scale (x, y)
// scales the rectangle and everything below it about the pivot.
//
// The parent rectangle is that of the nearest ancestor with a RectTransform or a Canvas; plain
// objects in between only group. Without either the screen is the parent, one unit a pixel.
#include "platform/core/Component.h"

namespace vk {

struct Rect {
  Vec2 min, max;
  bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  Vec2 center() const { return (min + max) * 0.5f; }
  Vec2 size() const { return max - min; }
};

// A rectangle in layout units and the map from those units to screen pixels.
struct LayoutFrame {
  Rect rect;
  Vec2 offset;
  Vec2 scale{1, 1};
  Vec2 to_screen(Vec2 p) const { return {offset.x + p.x * scale.x, offset.y + p.y * scale.y}; }
  Rect screen_rect() const;
};

class RectTransform : public Component {
  VK_COMPONENT(RectTransform)
  // Fractions of the parent rectangle; equal min and max anchor a point, unequal ones stretch.
  Vec2 anchor_min{0.5f, 0.5f};
  Vec2 anchor_max{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};     // fraction of the own rectangle that sits at the anchored position
  Vec2 anchored_position;     // pivot offset from the anchor point
  Vec2 size_delta{100, 100};  // size beyond the anchors' span

  static constexpr bool kUnique = true;
  void fields(FieldVisitor& v) override;

  // The rectangle on screen, in pixels.
  Rect screen_rect() const { return frame().screen_rect(); }
  LayoutFrame frame() const;
  // This rectangle laid out in a given parent frame (tree walks pass the frame down).
  LayoutFrame frame_in(const LayoutFrame& parent) const;
};

// The frame that children of this object are laid out in, and the one the object itself is laid
// out in.
LayoutFrame layout_frame(const GameObject& object);
LayoutFrame layout_frame_of_parent(const GameObject& object);

}  // namespace vk
