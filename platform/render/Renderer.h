#pragma once
// Base of the components that draw something in the 3D view (MeshRenderer, SpriteRenderer,
// InstancedRenderer). Shown renderers are known to the RenderService, which tests them for
// visibility every frame.
//
// max_draw_distance (metres, 0 for no limit): beyond it from a camera the renderer is neither drawn
// nor visible, measured to the nearest point of its bounds so a big thing does not pop away while
// its near edge is still close.
#include <optional>

#include "platform/core/Component.h"
#include "platform/render/Geometry.h"

namespace vk {

class Renderer : public Component {
 public:
  float max_draw_distance = 0;

  // Subclasses list their own fields after these.
  void fields(FieldVisitor& v) override;
  // Bounding sphere in world space; none when there is nothing to draw.
  virtual std::optional<Sphere> world_bounds() const = 0;
  // Seen by a camera at the end of the last frame (see RenderService).
  bool is_visible() const;
  // Whether bounds seen from eye lie within the draw distance.
  bool within_draw_distance(const Sphere& bounds, Vec3 eye) const;

  // Subclasses that override these call them.
  void on_enable() override;
  void on_disable() override;

 private:
  friend class RenderService;
  bool visible_ = false;
};

}  // namespace vk
