#include "events/SLECT_PARKOVKA_LEVEL.h"

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "state/GAME_MANAGER_state.h"

void LevelSelector::on_create() {
  const int level = GAME_MANAGER_state::PARKOVKA_LEVEL_ID;
  // A level the scene does not have would index past the list: show none rather than crash.
  if (level < 1 || level > static_cast<int>(LEVELS.size()) || !LEVELS[level - 1]) {
    vk::log::warn(std::string(type_name()) + ": no level object for level " + std::to_string(level));
    return;
  }
  LEVELS[level - 1]->set_active(true);
}

VK_REGISTER(SLECT_PARKOVKA_LEVEL);
VK_REGISTER(SELECT_DRAG_LEVEL);
