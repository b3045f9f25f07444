#pragma once
// Every key of the player's profile with its one type. Game code reads and writes keys through
// prefs::, which refuses a key that is not listed here or is used with the other type.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace profile {

enum class KeyType { Int, Float };

struct Key {
  std::string name;
  KeyType type;
};

// An event family: levels 1..kLevels, each with a lock key (1 locked, 0 open) and a best-place key
// (0 none, 1-3, 1 best), plus the flag that says the family's keys have been seeded.
struct Family {
  std::string_view lock;    // prefix: "LEVEL" gives LEVEL1 ... LEVEL36
  std::string_view place;   // prefix of the best-place keys
  std::string_view seeded;  // 0 until the level buttons have seeded the family
};

inline constexpr int kLevels = 36;

inline constexpr Family kParking{"LEVEL", "PLACE", "_FIRST_1"};
inline constexpr Family kChampionship{"RACE", "PLACE_RACE", "_FIRST_2"};
inline constexpr Family kDrift{"DRIFT", "DRIFT_PLACE", "_FIRST_111"};
inline constexpr Family kDrag{"DRAG", "DRAG_PLACE", "_FIRST_112"};
inline constexpr Family kRally{"RALLY_RACE", "RALLY_PLACE_RACE", "_FIRST_1112"};
inline constexpr std::array<Family, 5> kFamilies{kParking, kChampionship, kDrift, kDrag, kRally};

// prefix followed by n in decimal without leading zeros: numbered("BOOK", 7) is "BOOK7".
std::string numbered(std::string_view prefix, int n);
inline std::string lock_key(const Family& f, int level) { return numbered(f.lock, level); }
inline std::string place_key(const Family& f, int level) { return numbered(f.place, level); }

// The type of a catalogued key; nothing for a key the game does not know.
std::optional<KeyType> key_type(std::string_view key);

// The values a key may hold: what its type holds, narrowed for the keys the game multiplies (the
// screen size and its percentage), so no value read or written can overflow in use.
struct Limits {
  double lo, hi;
};
Limits key_limits(std::string_view key);

// Every catalogued key once, settings first, then progress, flags and the families.
const std::vector<Key>& all_keys();

}  // namespace profile
