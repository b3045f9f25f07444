#include "menu/SERVICE_SCREEN.h"

#include <algorithm>

#include "menu/MENU_MANAGER.h"
#include "platform/core/AssetDb.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/services/GameServices.h"
#include "platform/services/Services.h"
#include "state/Texts.h"
#include "state/game.h"

namespace {

// Name and description lines of an achievement in the current language, from
// config/achievements.json; an achievement missing there reads as its identifier's words
// ("achievement_the_winner": "the winner").
std::string entry_of(std::string_view name) {
  const nlohmann::json& table = vk::engine().assets().config("achievements").value("achievements", nlohmann::json::object());
  const auto it = table.find(std::string(name));
  if (it != table.end()) {
    const std::string where = "config/achievements.json: " + std::string(name);
    const int lang = texts::language();
    return texts::pair(it->value("name", nlohmann::json()), where + ": name")[lang] + "\n      " +
           texts::pair(it->value("description", nlohmann::json()), where + ": description")[lang];
  }
  std::string out(name.substr(name.find('_') + 1));
  for (char& c : out)
    if (c == '_') c = ' ';
  return out + "\n";
}

// The rally board holds whole counted seconds × 1000; it is shown as minutes and seconds.
std::string score_text(long long value, bool time) {
  if (!time) return std::to_string(value);
  const long long seconds = value / 1000;
  const std::string ss = std::to_string(seconds % 60);
  return std::to_string(seconds / 60) + ":" + (ss.size() < 2 ? "0" : "") + ss;
}

void set_text(const vk::Ref<vk::Text>& text, std::string value) {
  if (text) text->text = std::move(value);
}

void show(const vk::Ref<vk::GameObject>& object, bool on) {
  if (object) object->set_active(on);
}

}  // namespace

void SERVICE_SCREEN::on_update() {
  vk::GameServices* games = vk::services().games;
  if (!games) return;
  const auto request = games->take_show_request();
  if (!request) return;
  show(ACHIEVEMENTS, false);
  show(DRIFT.VIEW, false);
  show(RALLY.VIEW, false);
  if (request->kind == vk::ShowRequest::Kind::achievements) {
    page_ = 0;
    show_achievements();
  }
  else if (request->board == Korsa::game::leaderboard_best_drift.value())
    show_board(DRIFT, request->board, false);
  else if (request->board == Korsa::game::leaderboard_best_rally.value())
    show_board(RALLY, request->board, true);
  else
    return;  // a board this game does not have
  show(WINDOW, true);
}

void SERVICE_SCREEN::show_achievements() {
  const auto records = vk::services().games->achievements();
  std::vector<std::string> lines;
  int unlocked = 0;
  for (const Korsa::GameId& id : Korsa::game::achievements) {
    bool done = false;
    for (const auto& r : records) done |= r.id == id.value() && r.unlocked;
    unlocked += done;
    lines.push_back(std::string(done ? "[x] " : "[ ] ") + entry_of(id.name));
  }
  set_text(COUNT, texts::get("achievements_unlocked", {std::to_string(unlocked), std::to_string(lines.size())}));
  // Pages of PER_COLUMN entries in each column.
  const size_t per_page = std::max<size_t>(COLUMNS.size(), 1) * static_cast<size_t>(std::max(PER_COLUMN, 1)),
               pages = (lines.size() + per_page - 1) / per_page;
  page_ %= std::max<size_t>(pages, 1);
  for (size_t c = 0; c < COLUMNS.size(); ++c) {
    std::string text;
    const size_t from = page_ * per_page + c * static_cast<size_t>(PER_COLUMN);
    for (size_t i = from; i < std::min(lines.size(), from + static_cast<size_t>(PER_COLUMN)); ++i)
      text += lines[i] + "\n";
    set_text(COLUMNS[c], std::move(text));
  }
  set_text(PAGE, std::to_string(page_ + 1) + " / " + std::to_string(pages));
  show(ACHIEVEMENTS, true);
}

void SERVICE_SCREEN::NEXT_PAGE() {
  ++page_;
  show_achievements();
}

void SERVICE_SCREEN::show_board(Board& board, const std::string& id, bool time) {
  const auto record = vk::services().games->score(id);
  set_text(board.BEST, record ? score_text(record->best, time) : texts::get("score_none"));
  set_text(board.LAST, record ? score_text(record->latest, time) : texts::get("score_none"));
  show(board.VIEW, true);
}

void SERVICE_SCREEN::HIDE_SCREEN() { show(WINDOW, false); }

VK_REGISTER(SERVICE_SCREEN);
