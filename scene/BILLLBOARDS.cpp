#include "scene/BILLLBOARDS.h"

#include "platform/core/Registry.h"
#include "platform/ui/Image.h"

VK_REGISTER(BILLLBOARDS);

void BILLLBOARDS::on_start() { billboard = 0; }

void BILLLBOARDS::on_late_update() {
  if (auto* image = get_component<vk::Image>()) image->set_fill_amount(billboard);
}
