#include "scene/kapli.h"

#include "state/MENU_MANAGER_state.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/RenderService.h"

VK_REGISTER(kapli);
VK_REGISTER(kapli1);

namespace {
constexpr int kRain = 2;

vk::Material* material(const vk::MaterialRef& m) {
  auto* render = vk::Engine::current().find_service<vk::RenderService>();
  return render && !m.empty() ? render->material(m.name).get() : nullptr;
}
}  // namespace

void RainStreaks::on_start() {
  const bool rain = MENU_MANAGER_state::WEATHER == kRain;
  if (vk::Material* m = material(RAIN)) m->color = rain ? vk::Color{1, 1, 1, alpha_} : vk::Color{0, 0, 0, 0};
  if (!rain) set_enabled(false);
}

void RainStreaks::on_late_update() {
  offset = float(vk::Time::time()) * scroll_;
  if (vk::Material* m = material(RAIN)) m->texture_offset = {base_.x, base_.y + offset};
}
