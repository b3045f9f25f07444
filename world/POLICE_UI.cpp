#include "world/POLICE_UI.h"

#include "platform/core/Registry.h"
#include "platform/ui/Image.h"

VK_REGISTER(POLICE_UI);

void POLICE_UI::on_late_update() {
  if (auto* image = get_component<vk::Image>()) image->set_fill_amount(fill);
}
