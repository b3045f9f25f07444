#pragma once
// The game-service identifiers of every achievement and both leaderboards, and the one reporting
// rule all callers use. The names are listed in assets/config/ids.json (the build makes the
// KORSA_ACHIEVEMENTS list of velkor/ids.h from it); the values the service knows them by are
// service configuration in assets/config/services.json.
//
// In the shared layer because the menu, the driving scenes, events, missions and progression all
// report achievements.
#include <array>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/core/AssetDb.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/GameServices.h"
#include "platform/services/Services.h"
#include "velkor/ids.h"


namespace Korsa {

// One identifier: its name in the game, and the value the game service knows it by.
struct GameId {
  std::string_view name;
  const std::string& value() const;
  bool operator==(const GameId& o) const { return name == o.name; }
};

class game {
 public:
#define KORSA_FIELD(n) static constexpr GameId n{#n};
  KORSA_ACHIEVEMENTS(KORSA_FIELD)
  KORSA_LEADERBOARDS(KORSA_FIELD)
#undef KORSA_FIELD

#define KORSA_ENTRY(n) n,
  static constexpr std::array achievements{KORSA_ACHIEVEMENTS(KORSA_ENTRY)};
  static constexpr std::array leaderboards{KORSA_LEADERBOARDS(KORSA_ENTRY)};
#undef KORSA_ENTRY

  // name -> service value, from config/services.json of the running engine's assets, read once
  // per asset directory (tests run engines on different folders). Without an engine it is empty.
  static const std::map<std::string, std::string, std::less<>>& values() {
    static std::map<std::filesystem::path, std::map<std::string, std::string, std::less<>>> cache;
    if (!vk::Engine::exists()) return cache[{}];
    const vk::AssetDb& assets = vk::engine().assets();
    if (auto it = cache.find(assets.dir()); it != cache.end()) return it->second;
    std::map<std::string, std::string, std::less<>> table;
    const nlohmann::json& doc = assets.config("services");
    for (const char* section : {"achievements", "leaderboards"})
      if (doc.contains(section) && doc[section].is_object())
        for (const auto& [name, value] : doc[section].items())
          if (value.is_string()) table[name] = value.get<std::string>();
    return cache[assets.dir()] = std::move(table);
  }

  // The name of a service value, for showing reports in the game; empty when unknown.
  static std::string_view name_of(std::string_view value) {
    for (const auto& [name, v] : values())
      if (v == value) return name;
    return {};
  }
};

inline const std::string& GameId::value() const {
  static std::map<std::string, std::string, std::less<>> fallback;
  const auto& table = game::values();
  if (auto it = table.find(name); it != table.end()) return it->second;
  auto [it, added] = fallback.try_emplace(std::string(name), std::string(name));
  if (added) vk::log::warn("no game-service identifier for " + std::string(name));
  return it->second;
}

// The reporting rule: an achievement counts as 100 % done, and only while the player is signed
// in at that moment; otherwise it is dropped, never queued. Results are not used.
inline void report(const GameId& achievement) {
  vk::GameServices* games = vk::services().games;
  if (games && games->is_signed_in()) games->report_progress(achievement.value(), 100.0);
}

// Leaderboard scores go out without the sign-in test; the service decides what to keep. The
// rally board holds run times, so its best is the lowest.
inline void report_score(const GameId& board, long long score) {
  vk::GameServices* games = vk::services().games;
  if (!games) return;
  games->set_score_order(board.value(), board == game::leaderboard_best_rally
                                            ? vk::ScoreOrder::lower_is_better
                                            : vk::ScoreOrder::higher_is_better);
  games->report_score(board.value(), score);
}

}  // namespace Korsa
