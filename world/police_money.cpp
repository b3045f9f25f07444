#include "world/police_money.h"

#include <string>

#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/ui/Text.h"

VK_REGISTER(police_money);

void police_money::on_late_update() {
  auto* text = get_component<vk::Text>();
  if (!text || !text->enabled() || money != 0) return;
  money = 1;
  money2 = vk::Random::range(1000, 5000);
  text->text = std::to_string(money2) + " RUB";
}
