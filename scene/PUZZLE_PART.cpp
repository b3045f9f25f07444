#include "scene/PUZZLE_PART.h"

#include "platform/core/Registry.h"
#include "platform/ui/Image.h"
#include "profile/Prefs.h"
#include "state/GAME_MANAGER_state.h"

VK_REGISTER(PUZZLE_PART);

void PUZZLE_PART::on_enable() {
  const bool found = prefs::get_int("PP" + std::to_string(ID)) == 1;
  if (auto* image = get_component<vk::Image>()) image->set_enabled(found);
  for (vk::GameObject* child : game_object().children()) child->set_active(found);
  if (found) GAME_MANAGER_state::PZ += 1;
}
