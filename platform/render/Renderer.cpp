#include "platform/render/Renderer.h"

#include "platform/render/RenderService.h"

namespace vk {

void Renderer::on_enable() { RenderService::get().track(*this); }

void Renderer::on_disable() {
  visible_ = false;  // shown again, it becomes visible again
  if (auto* s = engine().find_service<RenderService>()) s->untrack(*this);
}

}  // namespace vk
