/*
 * Polls the sign-in state and shows it through the image's colour, white or clear.
 */
#include "events/check_status.h"

#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/services/GameServices.h"
#include "platform/services/Services.h"
#include "platform/ui/Image.h"

VK_REGISTER(check_status);

void check_status::on_create() {
  // Starts clear, so the badge stays unseen until a poll finds a signed-in player.
  if (auto* img = get_component<vk::Image>()) img->color = vk::Color::clear();
}

void check_status::on_update() {
  // At 60 frames a second this polls about every 2.5 seconds.
  if (vk::Time::frame_count() % 150 != 0) return;
  const vk::GameServices* games = vk::services().games;
  if (auto* img = get_component<vk::Image>())
    img->color = games && games->is_signed_in() ? vk::Color::white() : vk::Color::clear();
}
