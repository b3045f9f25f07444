#include "scene/PUZZLE_.h"

#include "events/EventKit.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "profile/Prefs.h"
#include "scene/GAME_MANAGER.h"

VK_REGISTER(PUZZLE_);

namespace {
std::string key(int id) { return "PP" + std::to_string(id); }
}  // namespace

void PUZZLE_::on_start() {
  if (prefs::get_int(key(ID)) == 1) game_object().set_active(false);
}

// The piece hides on the first of the car's colliders, so the others entering in the same step
// find it gone.
void PUZZLE_::on_trigger_enter(vk::Collider& other) {
  if (!events::is_player(other) || !game_object().active_self()) return;
  prefs::set_int(key(ID), 1);
  prefs::set_int("WINTER_PAZL", prefs::get_int("WINTER_PAZL") + 1);
  prefs::save();
  if (auto* gm = engine().find_component<GAME_MANAGER>()) gm->SHOW_PUZZLE();
  game_object().set_active(false);
}
