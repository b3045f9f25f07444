// The puzzle picture: opened by a found piece with the pieces found so far, and every fourth
// piece (and the last) unlocks an achievement. The frame loop keeps the world stopped while it
// is shown.
#include <utility>

#include "platform/core/Time.h"
#include "scene/GAME_MANAGER.h"
#include "state/Texts.h"
#include "state/game.h"

void GAME_MANAGER::SHOW_PUZZLE() {
  PZ = 0;
  // Shown afresh, so its pieces count themselves again even if it was left open.
  show(PUZZLE_IMG, false);
  show(PUZZLE_IMG, true);
  if (PUZZLE_FOUND) PUZZLE_FOUND->text = texts::get("puzzle_found", {std::to_string(PZ)});
  using G = Korsa::game;
  const std::pair<int, const Korsa::GameId*> table[] = {
      {4, &G::achievement_novice_picker},       {8, &G::achievement_puzzle_lover},
      {12, &G::achievement_puzzle_expert},      {16, &G::achievement_puzzle_specialist},
      {20, &G::achievement_eyes_closed},        {24, &G::achievement_puzzle_guru},
      {28, &G::achievement_finishing_touch},    {30, &G::achievement_complete_collection}};
  for (const auto& [count, id] : table)
    if (PZ == count) Korsa::report(*id);
}

void GAME_MANAGER::CLOSE_PUZZLE() {
  click();
  show(PUZZLE_IMG, false);
  vk::Time::set_time_scale(1);
}
