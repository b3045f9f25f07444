#include "menu/SERVICE_SCREEN.h"

#include "menu/MENU_MANAGER.h"
#include "menu/game.h"
#include "platform/core/Registry.h"
#include "platform/services/GameServices.h"
#include "platform/services/Services.h"

namespace {

std::string_view pick(std::string_view en, std::string_view ru) {
  return MENU_MANAGER::LANGUNAGE == 1 ? ru : en;
}

// "achievement_the_winner" reads "the winner".
std::string title_of(std::string_view name) {
  std::string out(name.substr(name.find('_') + 1));
  for (char& c : out)
    if (c == '_') c = ' ';
  return out;
}

}  // namespace

std::string SERVICE_SCREEN::achievements_text() {
  vk::GameServices* games = vk::services().games;
  const auto records = games ? games->achievements() : std::vector<vk::AchievementRecord>{};
  int unlocked = 0;
  std::string lines;
  for (const Korsa::GameId& id : Korsa::game::achievements) {
    bool done = false;
    for (const auto& r : records) done |= r.id == id.value() && r.unlocked;
    unlocked += done;
    lines += std::string(done ? "[x] " : "[ ] ") + title_of(id.name) + "\n";
  }
  return std::string(pick("Unlocked: ", "Открыто: ")) + std::to_string(unlocked) + " / " +
         std::to_string(Korsa::game::achievements.size()) + "\n" + lines;
}

std::string SERVICE_SCREEN::leaderboard_text(std::string_view board) {
  vk::GameServices* games = vk::services().games;
  const auto record = games ? games->score(board) : std::nullopt;
  if (!record) return std::string(pick("No score yet", "Результатов пока нет"));
  return std::string(pick("Best: ", "Лучший: ")) + std::to_string(record->best) + "\n" +
         std::string(pick("Last: ", "Последний: ")) + std::to_string(record->latest);
}

void SERVICE_SCREEN::on_update() {
  vk::GameServices* games = vk::services().games;
  if (!games) return;
  const auto request = games->take_show_request();
  if (!request) return;
  std::string title, body;
  if (request->kind == vk::ShowRequest::Kind::achievements) {
    title = pick("Achievements", "Достижения");
    body = achievements_text();
  } else {
    const std::string_view name = Korsa::game::name_of(request->board);
    title = name == Korsa::game::leaderboard_best_rally.name ? pick("Best rally", "Лучшее ралли")
                                                             : pick("Best drift", "Лучший дрифт");
    body = leaderboard_text(request->board);
  }
  if (TITLE) TITLE->text = title;
  if (LIST) LIST->text = body;
  if (WINDOW) WINDOW->set_active(true);
}

void SERVICE_SCREEN::HIDE_SCREEN() {
  if (WINDOW) WINDOW->set_active(false);
}

VK_REGISTER(SERVICE_SCREEN);
