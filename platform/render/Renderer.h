#pragma once
// Base of the components that draw something in the 3D view (MeshRenderer, SpriteRenderer). Shown
// renderers are known to the RenderService, which tests them for visibility every frame.
#include <optional>

#include "platform/core/Component.h"
#include "platform/render/Geometry.h"

namespace vk {

class Renderer : public Component {
 public:
  // Bounding sphere in world space; none when there is nothing to draw.
  virtual std::optional<Sphere> world_bounds() const = 0;
  // Seen by a camera at the end of the last frame.
  bool is_visible() const { return visible_; }

  // Subclasses that override these call them.
  void on_enable() override;
  void on_disable() override;

 private:
  friend class RenderService;
  bool visible_ = false;
};

}  // namespace vk
