#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/Registry.h"
#include "platform/services/Device.h"
#include "platform/ui/UiService.h"

namespace vk {

VK_REGISTER(Canvas);

void Canvas::fields(FieldVisitor& v) {
  v("scale_with_screen", scale_with_screen);
  v("reference_resolution", reference_resolution);
  v("match_width_or_height", match_width_or_height);
  v("scale_factor", scale_factor);
  v("sort_order", sort_order);
}

// A canvas on screen means pointer events must flow: make sure the UI service runs.
void Canvas::on_create() { UiService::get(); }

float Canvas::scale() const {
  if (!scale_with_screen) return scale_factor > 0 ? scale_factor : 1.0f;
  Vec2 screen = screen_size();
  if (reference_resolution.x <= 0 || reference_resolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  float log_w = std::log2(screen.x / reference_resolution.x);
  float log_h = std::log2(screen.y / reference_resolution.y);
  return std::exp2(lerp(log_w, log_h, clamp01(match_width_or_height)));
}

LayoutFrame Canvas::frame() const {
  float k = scale();
  LayoutFrame f;
  f.rect.max = screen_size() * (1.0f / k);
  f.scale = {k, k};
  return f;
}

}  // namespace vk
