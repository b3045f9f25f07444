#include "vehicle/TIMER1.h"

#include "platform/core/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "vehicle/BOOST_BUTTON.h"

VK_REGISTER(TIMER1);

void TIMER1::on_create() {
  if (auto* image = get_component<vk::Image>()) image->set_enabled(false);
  for (auto* t : game_object().get_components_in_children<vk::Text>(true)) t->set_enabled(false);
}

void TIMER1::on_update() {
  if (BOOST_BUTTON::CHECK_REALTIME == 1 && BOOST) BOOST->set_active(true);
}
