/*
 * POWER is both timer and alpha; hiding the object below 0.01 leaves it ready for on_enable to
 * restart the flash.
 */
#include "events/DR_FX.h"

#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

VK_REGISTER(DR_FX);

void DR_FX::on_update() {
  if (POWER <= 0) return;
  POWER -= vk::Time::delta();
  if (auto* img = get_component<vk::Image>()) img->color = {0, 0.67f, 1, POWER};
  if (POWER < 0.01f) game_object().set_active(false);
}
