#include "scene/water_changer.h"

#include "state/MENU_MANAGER_state.h"
#include "platform/core/Registry.h"
#include "platform/render/MeshRenderer.h"

VK_REGISTER(water_changer);

void water_changer::on_start() {
  if (auto* r = get_component<vk::MeshRenderer>()) r->set_material(MENU_MANAGER_state::WEATHER == 1 ? day.name : night.name);
}
