#include "scene/kapli.h"

#include "state/MENU_MANAGER_state.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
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
  // The layer hangs where the scene puts it, but in front of the camera: the camera lives in
  // another prefab, so it is adopted here, keeping its local pose.
  if (vk::Camera* cam = vk::Camera::main()) game_object().set_parent(&cam->game_object(), false);
  const bool rain = MENU_MANAGER_state::WEATHER == kRain;
  if (vk::Material* m = material(RAIN)) m->color = rain ? vk::Color{1, 1, 1, alpha_} : vk::Color{0, 0, 0, 0};
  if (rain) return;
  set_enabled(false);
  // A clear layer over the whole screen still costs its pixels.
  if (auto* r = get_component<vk::MeshRenderer>()) r->set_enabled(false);
}

void RainStreaks::on_late_update() {
  offset = float(vk::Time::time()) * scroll_;
  if (vk::Material* m = material(RAIN)) m->texture_offset = {base_.x, base_.y + offset};
}
