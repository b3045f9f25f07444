#include "menu/SOVET.h"

#include "menu/MENU_MANAGER.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/ui/Text.h"
#include "profile/Prefs.h"
#include "state/Texts.h"

std::string SOVET::tip(int index, int language) {
  if (index < 0 || index >= kTips) return {};
  const nlohmann::json& tips = texts::entry("tips", language);
  if (!tips.is_array() || tips.size() != size_t(kTips) || !tips[index].is_string())
    texts::fail("\"tips\" is not a list of " + std::to_string(kTips) + " texts");
  return tips[index].get<std::string>();
}

void SOVET::on_create() {
  GFG = vk::Random::range(0, kTips);
  text = tip(GFG, MENU_MANAGER::LANGUNAGE);
  MENU_MANAGER::LANGUNAGE = prefs::get_int("LANGUAGE");
  if (auto* label = get_component<vk::Text>()) label->text = text;
}

VK_REGISTER(SOVET);
