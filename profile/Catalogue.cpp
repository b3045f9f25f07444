#include "profile/Catalogue.h"

#include <cassert>
#include <limits>
#include <map>

namespace profile {
namespace {

constexpr KeyType I = KeyType::Int;
constexpr KeyType F = KeyType::Float;

// One key, or the numbered keys name+first ... name+last.
struct Rule {
  std::string_view name;
  KeyType type;
  int first = 0;
  int last = -1;  // below first: a single key
};

// Numbered ranges include both ends: PP from 0 to 29 gives PP0 to PP29, 30 keys.
// PLAY_FIRST_RELEASE has two rules, one for the bare key and one for its numbers 3 to 7.
constexpr Rule kRules[] = {
    // Settings.
    {"MASTER_VOLUME", F},
    {"ENGINE_VOLUME", F},
    {"RADIO_VOLUME", F},
    {"TEXTURE", I},
    {"DISTANCE", I},
    {"TERRAIN", I},
    {"GRASS", I},
    {"MOTION_BLUR", I},
    {"BLOOM", I},
    {"FPS", I},
    {"RESOLUTION", I},
    {"RES_X", I},
    {"RES_Y", I},
    {"FILTERING", I},
    {"VIBRATOR", I},
    {"CONTROL", I},
    {"TILT", I},
    {"CONTROL_STYLE", I},
    {"HELP", I},
    {"ABS", I},
    {"TCS", I},
    {"ESP", I},
    {"GEAR", I},
    {"DEFORM", I},
    {"CAM", I},
    {"HANDS", I},
    {"BPAN", I},
    {"TRAFFIC", I},
    {"ANIMALS", I},
    {"STORY", I},
    {"POLICE", I},
    {"LANGUAGE", I},
    {"BRELOK", I},
    {"WEATHERS", I},
    {"MAP", I},
    {"COLOR", I},
    {"RIMS", I},
    {"STYLE", I},
    // Progress.
    {"PROGRESS", F},
    {"XP", F},
    {"PLAYER_LEVEL", I},
    {"MAX_SPEED", I},
    {"BRAKE", I},
    {"STEER", I},
    {"ENGINE", I},
    {"CARCAS", I},
    // Story missions of the three maps; the numbers past each map's last mission are only ever reset.
    {"ZADANIE_", I, 1, 15},
    {"_ZADANIE_", I, 1, 15},
    {"__ZADANIE_", I, 1, 11},
    {"BOOK", I, 1, 25},
    {"PP", I, 0, 29},
    {"WINTER_PAZL", I},
    {"DRIFT_BESTSCORE", I},
    {"RALLY_REC", F},
    {"RALLY_BESTMIN", F},
    {"RALLY_BESTSEC", F},
    {"RALLY_BESTMSEC", F},
    // One-shot flags.
    {"LAUNCH_FIRST_TIME", I},
    {"PLAY_FIRST_TIME", I},
    {"PLAY_FIRST_RELEASE", I},
    {"PLAY_FIRST_RELEASE", I, 3, 7},
    {"AFTER_LOADING", I},
    {"OPEN_DRIFT", I},
    {"OPEN_DRAG", I},
    {"REKL", I},
    // Written, never read.
    {"BANNER", I},
    {"OPEN_TRUKA", I},
    {"OPEN_PARK", I},
    {"AUDIO_OUTPUT", I},
    {"AUDIO_QUALITY", I},
    {"MAX_SPEED_TEST", I, 1, 6},
    {"MAX_SPEED_TEST_PREVIOUS", I, 1, 6},
};

std::vector<Key> build() {
  std::vector<Key> keys;
  for (const Rule& r : kRules) {
    // With the default range 0 to -1 the loop below runs zero times, so a rule gives either one
    // bare key or its numbered ones.
    if (r.last < r.first) keys.push_back({std::string(r.name), r.type});
    for (int n = r.first; n <= r.last; ++n) keys.push_back({numbered(r.name, n), r.type});
  }
  // With 36 levels a family adds 1 flag, 37 lock keys and 36 place keys, 74 in all.
  for (const Family& f : kFamilies) {
    keys.push_back({std::string(f.seeded), I});
    // A placed finish on the last level opens one level past it, which no button shows.
    for (int n = 1; n <= kLevels + 1; ++n) keys.push_back({lock_key(f, n), I});
    for (int n = 1; n <= kLevels; ++n) keys.push_back({place_key(f, n), I});
  }
  return keys;
}

// std::less<> lets find compare a string_view directly, without building a string for each lookup.
const std::map<std::string, KeyType, std::less<>>& index() {
  static const auto map = [] {
    std::map<std::string, KeyType, std::less<>> m;
    for (const Key& k : all_keys()) {
      // The insertion stays outside the assert, which vanishes under NDEBUG; the map must be
      // filled in either case.
      [[maybe_unused]] bool fresh = m.emplace(k.name, k.type).second;
      assert(fresh && "profile key catalogued twice");
    }
    return m;
  }();
  return map;
}

}  // namespace

std::string numbered(std::string_view prefix, int n) { return std::string(prefix) + std::to_string(n); }

std::optional<KeyType> key_type(std::string_view key) {
  auto it = index().find(key);
  if (it == index().end()) return std::nullopt;
  return it->second;
}

Limits key_limits(std::string_view key) {
  if (key == "RES_X" || key == "RES_Y") return {0, 16384};
  if (key == "RESOLUTION") return {0, 110};
  if (key_type(key) == KeyType::Float)
    return {-std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  return {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
}

// Built on first use, so it does not depend on the order in which files initialise their statics.
const std::vector<Key>& all_keys() {
  static const std::vector<Key> keys = build();
  return keys;
}

}  // namespace profile
