#pragma once
// The game-service identifiers of every achievement and both leaderboards, and the one reporting
// rule all callers use. The identifier values are service configuration and live in
// assets/config/services.json; code names an identifier by its field here.
//
// In the shared layer because the menu, the driving scenes, events, missions and progression all
// report achievements.
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/GameServices.h"
#include "platform/services/Services.h"

// clang-format off
#define KORSA_ACHIEVEMENTS(X) \
  X(achievement_welcome_to_the_club) \
  X(achievement_social_player) \
  X(achievement_it_bpan_baby) \
  X(achievement_amateur_painting) \
  X(achievement_aspiring_designer) \
  X(achievement_collector_styles) \
  X(achievement_master_painting) \
  X(achievement_champion_stickers) \
  X(achievement_designer_from_god) \
  X(achievement_the_first_experience) \
  X(achievement_with_my_eyes_closed) \
  X(achievement_a_master_of_control) \
  X(achievement_the_perfection_of_driving) \
  X(achievement_the_driver_of_the_president) \
  X(achievement_the_driver_of_god) \
  X(achievement_novice_driver) \
  X(achievement_parking_driver) \
  X(achievement_amateur_parking) \
  X(achievement_parking_master) \
  X(achievement_best_parking_attendant) \
  X(achievement_legend_parking) \
  X(achievement_in_the_same_breath) \
  X(achievement_enthusiast) \
  X(achievement_unstoppable) \
  X(achievement_the_winner) \
  X(achievement_the_king_of_the_streets) \
  X(achievement_legendary_racer) \
  X(achievement_beginner_drifter) \
  X(achievement_the_smoke_from_under_the_wheels) \
  X(achievement_amateur_drifting) \
  X(achievement_the_drift_master) \
  X(achievement_champion_drift) \
  X(achievement_the_legend_of_the_drifters) \
  X(achievement_dark_horse) \
  X(achievement_night_rider) \
  X(achievement_the_pedal_to_the_metal) \
  X(achievement_street_champion) \
  X(achievement_i_speed) \
  X(achievement_legend_of_the_streets) \
  X(achievement_the_offroad_enthusiast) \
  X(achievement_dirty_eight) \
  X(achievement_master_offroad) \
  X(achievement_conqueror_offroad) \
  X(achievement_champion_offroad) \
  X(achievement_the_legend_of_the_rally) \
  X(achievement_novice_picker) \
  X(achievement_puzzle_lover) \
  X(achievement_puzzle_expert) \
  X(achievement_puzzle_specialist) \
  X(achievement_eyes_closed) \
  X(achievement_puzzle_guru) \
  X(achievement_finishing_touch) \
  X(achievement_complete_collection) \
  X(achievement_bad_start) \
  X(achievement_shelter) \
  X(achievement_with_the_wind) \
  X(achievement_bad_driving) \
  X(achievement_speed_trip) \
  X(achievement_nitrous_oxide) \
  X(achievement_election_campaign) \
  X(achievement_collector) \
  X(achievement_speed_trials) \
  X(achievement_a_dangerous_path) \
  X(achievement_ambulance) \
  X(achievement_robbery) \
  X(achievement_gangster_share) \
  X(achievement_revenge_and_the_law) \
  X(achievement_the_taxi_driver) \
  X(achievement_photoshoot) \
  X(achievement_excursion) \
  X(achievement_offroad_no_problem) \
  X(achievement_the_ups_and_downs) \
  X(achievement_a_reliable_friend) \
  X(achievement_with_home_delivery) \
  X(achievement_everyday_driver) \
  X(achievement_tourist) \
  X(achievement_dirty_flight) \
  X(achievement_happy_journey) \
  X(achievement_new_friends) \
  X(achievement_in_search) \
  X(achievement_unpleasant_meeting) \
  X(achievement_local_extreme) \
  X(achievement_dangerous_job) \
  X(achievement_plan_b) \
  X(achievement_winter_marathon) \
  X(achievement_covert_operation) \
  X(achievement_burn_burn_clear) \
  X(achievement_last_hope) \
  X(achievement_final) \
  X(achievement_troublemaker) \
  X(achievement_sailor) \
  X(achievement_attention_wanted) \
  X(achievement_traveler) \
  X(achievement_photographer)

#define KORSA_LEADERBOARDS(X) \
  X(leaderboard_best_drift) \
  X(leaderboard_best_rally)
// clang-format on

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

  // The configuration file of the running engine's assets.
  static std::filesystem::path config_file() {
    return vk::Engine::exists() ? vk::engine().asset_dir() / "config" / "services.json"
                                : std::filesystem::path{};
  }

  // name -> service value, read once per asset directory. A missing file or entry is a packaging
  // fault: it is warned about and the name itself is reported instead.
  static const std::map<std::string, std::string, std::less<>>& values() {
    static std::map<std::filesystem::path, std::map<std::string, std::string, std::less<>>> cache;
    const std::filesystem::path file = config_file();
    auto it = cache.find(file);
    if (it != cache.end()) return it->second;
    auto& table = cache[file];
    std::ifstream in(file);
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    for (const char* section : {"achievements", "leaderboards"})
      if (doc.is_object() && doc.contains(section) && doc[section].is_object())
        for (const auto& [name, value] : doc[section].items())
          if (value.is_string()) table[name] = value.get<std::string>();
    if (table.empty()) vk::log::warn("no game-service identifiers in " + file.string());
    return table;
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
