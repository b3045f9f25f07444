/*
 * Polls the connection every 15 frames and applies the result to a button or the whole object.
 */
#include "menu/INTERNTER_CHECK.h"

#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/services/Device.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"

namespace {
bool reachable() {
  // A missing device service counts as offline.
  vk::Device* device = vk::services().device;
  return device && device->internet_reachable();
}
}  // namespace

void INTERNTER_CHECK::on_create() {
  // Only the offline case acts at creation; otherwise the authored state holds until the first
  // poll.
  if (!reachable()) apply(false);
}

void INTERNTER_CHECK::on_update() {
  if (vk::Time::frame_count() % 15 == 0) apply(reachable());
}

void INTERNTER_CHECK::apply(bool online) {
  if (!IS_BUTTON) {
    game_object().set_active(online);
  } else if (auto* button = get_component<vk::Button>()) {
    button->interactable = online;
  }
}

VK_REGISTER(INTERNTER_CHECK);
