/*
 * Puts one randomly chosen colour on the object's material at start.
 */
#include "menu/COLOR_CHANGER.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/render/MeshRenderer.h"

void COLOR_CHANGER::on_start() {
  auto* renderer = get_component<vk::MeshRenderer>();
  // Without a renderer or colours the authored colour stays.
  if (COLOR.empty() || !renderer) {
    vk::log::warn(game_object().path() + ": COLOR_CHANGER needs a mesh renderer and at least one colour");
    return;
  }
  // Five colours allow indexes 0 to 4.
  renderer->material().color = COLOR[vk::Random::range(0, static_cast<int>(COLOR.size()))];
}

VK_REGISTER(COLOR_CHANGER);
