/*
 * Once started, adds 0.03 of fill per frame, whatever the frame rate, and destroys its own object
 * after about 33 frames from empty.
 */
#include "vehicle/engine_start.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/ui/Image.h"

VK_REGISTER(engine_start);

void engine_start::on_late_update() {
  if (start != 1) return;
  auto* image = get_component<vk::Image>();
  if (!image) return;
  image->set_fill_amount(image->fill_amount + 0.03f);
  if (image->fill_amount > 0.99f) engine().destroy(&game_object());
}
