#include "world/BANDIT_UI.h"

#include "platform/core/Registry.h"
#include "platform/ui/Image.h"

VK_REGISTER(BANDIT_UI);
VK_SCENE_START_RESET(BANDIT_UI_state);

void BANDIT_UI::on_late_update() {
  if (auto* image = get_component<vk::Image>()) image->set_fill_amount(fill);
}
