#pragma once
// The 26 paint styles: names in both languages, the goal that unlocks each and its notice.
#include <array>
#include <string_view>

namespace styles {

inline constexpr int kCount = 26;

// What keeps a style locked.
enum class Gate {
  LockKey,   // the event level `key` is still locked (reads 1)
  Progress,  // PROGRESS below 100
  Puzzles,   // fewer than `count` puzzle pickups (WINTER_PAZL)
};

struct Style {
  std::string_view texture;  // the browser's livery texture field
  std::string_view name_en, name_ru;
  Gate gate;
  std::string_view key;  // LockKey: the level's lock key
  int count;             // Puzzles: pickups needed
  std::string_view notice_en, notice_ru;
};

// Browser order: index k is style number k + 1.
const std::array<Style, kCount>& table();

// True while the style at browser index k (0..25) is locked for the stored profile.
bool locked(int k);

inline std::string_view pick(int language, std::string_view en, std::string_view ru) {
  return language == 1 ? ru : en;
}

}  // namespace styles
