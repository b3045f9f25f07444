#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/core/Registry.h"
#include "platform/services/Device.h"
#include "platform/ui/Canvas.h"

namespace vk {

VK_REGISTER(RectTransform);

// A negative scale swaps the mapped corners, so they are sorted again; Rect::contains needs min
// below max.
Rect LayoutFrame::screen_rect() const {
  Vec2 a = to_screen(rect.min), b = to_screen(rect.max);
  return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

void RectTransform::fields(FieldVisitor& v) {
  v("anchor_min", anchor_min);
  v("anchor_max", anchor_max);
  v("pivot", pivot);
  v("anchored_position", anchored_position);
  v("size_delta", size_delta);
}

LayoutFrame RectTransform::frame_in(const LayoutFrame& parent) const {
  const Rect& p = parent.rect;
  Vec2 span = p.size();
  Vec2 amin = p.min + Vec2{span.x * anchor_min.x, span.y * anchor_min.y};
  Vec2 amax = p.min + Vec2{span.x * anchor_max.x, span.y * anchor_max.y};
  Vec2 size = (amax - amin) + size_delta;
  // In a parent 0..200 wide, the default anchors, pivot and size give at 100 and a rectangle from
  // 50 to 150.
  Vec2 at = amin + Vec2{(amax.x - amin.x) * pivot.x, (amax.y - amin.y) * pivot.y} + anchored_position;
  LayoutFrame f;
  f.rect.min = at - Vec2{size.x * pivot.x, size.y * pivot.y};
  f.rect.max = f.rect.min + size;
  // Scaling about the pivot: screen = parent(at + (p - at) * s).
  Vec3 s = transform().local_scale();
  f.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
  // Keeps the pivot on its pixel: with at 100, parent scale 1 and s 2 the offset is -100, so 100
  // still maps to 100.
  f.offset = parent.to_screen(at) - Vec2{at.x * f.scale.x, at.y * f.scale.y};
  return f;
}

LayoutFrame RectTransform::frame() const { return frame_in(layout_frame_of_parent(game_object())); }

LayoutFrame layout_frame(const GameObject& o) {
  // A canvas wins over a RectTransform on the same object.
  if (auto* c = o.get_component<Canvas>()) return c->frame();
  if (auto* r = o.get_component<RectTransform>()) return r->frame();
  return layout_frame_of_parent(o);
}

LayoutFrame layout_frame_of_parent(const GameObject& o) {
  if (const GameObject* p = o.parent()) return layout_frame(*p);
  LayoutFrame screen;
  screen.rect.max = screen_size();
  return screen;
}

}  // namespace vk
