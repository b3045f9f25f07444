#include "platform/render/Renderer.h"

#include "platform/render/RenderService.h"

namespace vk {

void Renderer::fields(FieldVisitor& v) { v("max_draw_distance", max_draw_distance); }

bool Renderer::within_draw_distance(const Sphere& b, Vec3 eye) const {
  if (!(max_draw_distance > 0)) return true;
  float reach = max_draw_distance + b.radius;
  return (b.center - eye).sqr_length() <= reach * reach;
}

bool Renderer::is_visible() const {
  Engine* e = game_object().engine();
  auto* s = e ? e->find_service<RenderService>() : nullptr;
  return s ? s->visible(*this) : visible_;
}

void Renderer::on_enable() { RenderService::get().track(*this); }

void Renderer::on_disable() {
  visible_ = false;  // shown again, it becomes visible again
  if (auto* s = engine().find_service<RenderService>()) s->untrack(*this);
}

}  // namespace vk
