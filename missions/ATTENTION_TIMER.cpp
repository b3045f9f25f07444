#include "missions/ATTENTION_TIMER.h"

#include "platform/core/Registry.h"
#include "platform/ui/Image.h"

VK_REGISTER(ATTENTION_TIMER);

void ATTENTION_TIMER::on_late_update() {
  if (auto* image = get_component<vk::Image>()) image->set_fill_amount(attention_timer);
}
