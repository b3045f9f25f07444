#pragma once
// The five event families: their profile keys, the place thresholds of every level and the
// achievements for reaching level keys 6, 12, ..., 36. Shared by the level setup and the result
// bookkeeping of the driving scene.
#include <array>
#include <optional>
#include <string>

#include "profile/Catalogue.h"
#include "state/game.h"
#include "velkor/ids.h"

namespace events {

enum class Event { Parking, Championship, Drift, Drag, Rally };

// The family an event scene runs: the scenes follow the families' order.
inline Event event_of_scene(int scene) { return static_cast<Event>(scene - scenes::kParking); }

// The clock displays: whole seconds and the word in the menu language.
std::string clock_text(float seconds);

// First, second and third place: seconds (at or under earns it) or drift points (at or over).
struct Thresholds {
  int t1, t2, t3;
  bool operator==(const Thresholds&) const = default;
};

// The level's thresholds; nothing outside 1..36.
std::optional<Thresholds> thresholds(Event e, int level);
// Seconds a drift level lasts; 0 outside 1..36.
int drift_time_limit(int level);

// Inline: the scene manager's result bookkeeping uses these without linking the events library.
inline const profile::Family& keys(Event e) { return profile::kFamilies[static_cast<int>(e)]; }

namespace detail {
using G = Korsa::game;
inline constexpr std::array<std::array<Korsa::GameId, 6>, 5> kAchievements{{
    {G::achievement_novice_driver, G::achievement_parking_driver, G::achievement_amateur_parking,
     G::achievement_parking_master, G::achievement_best_parking_attendant, G::achievement_legend_parking},
    {G::achievement_in_the_same_breath, G::achievement_enthusiast, G::achievement_unstoppable,
     G::achievement_the_winner, G::achievement_the_king_of_the_streets, G::achievement_legendary_racer},
    {G::achievement_beginner_drifter, G::achievement_the_smoke_from_under_the_wheels,
     G::achievement_amateur_drifting, G::achievement_the_drift_master, G::achievement_champion_drift,
     G::achievement_the_legend_of_the_drifters},
    {G::achievement_dark_horse, G::achievement_night_rider, G::achievement_the_pedal_to_the_metal,
     G::achievement_street_champion, G::achievement_i_speed, G::achievement_legend_of_the_streets},
    {G::achievement_the_offroad_enthusiast, G::achievement_dirty_eight, G::achievement_master_offroad,
     G::achievement_conqueror_offroad, G::achievement_champion_offroad,
     G::achievement_the_legend_of_the_rally},
}};

}  // namespace detail

// The achievements for the level keys 6, 12, 18, 24, 30 and 36, in that order.
inline const std::array<Korsa::GameId, 6>& achievements(Event e) {
  return detail::kAchievements[static_cast<int>(e)];
}

}  // namespace events
