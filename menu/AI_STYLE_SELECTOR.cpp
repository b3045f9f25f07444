/*
 * Puts one randomly chosen texture on the object's material at start.
 */
#include "menu/AI_STYLE_SELECTOR.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/render/MeshRenderer.h"

void AI_STYLE_SELECTOR::on_start() {
  auto* renderer = get_component<vk::MeshRenderer>();
  // A missing renderer or an empty list keeps the authored look.
  if (TEXTURE.empty() || !renderer) {
    vk::log::warn(game_object().path() +
                  ": AI_STYLE_SELECTOR needs a mesh renderer and at least one texture");
    return;
  }
  // The size is an exclusive bound: four textures allow indexes 0 to 3.
  renderer->material().main_texture = TEXTURE[vk::Random::range(0, static_cast<int>(TEXTURE.size()))];
}

VK_REGISTER(AI_STYLE_SELECTOR);
