#pragma once
// The 26 paint styles, read from config/styles.json: names in both languages, the goal that
// unlocks each and its notice. The texture field lists come from the same file (velkor/styles.h).
#include <array>
#include <string>
#include <vector>

#include "velkor/styles.h"

namespace styles {

inline constexpr int kCount = kVelkorStyles;

// What keeps a style locked.
enum class Gate {
  LockKey,   // the event level `key` is still locked (reads 1): "level_locked"
  Progress,  // PROGRESS below `count`: "progress_below"
  Puzzles,   // fewer than `count` puzzle pickups (WINTER_PAZL): "puzzles_below"
};

struct Style {
  std::array<std::string, 2> name;  // English, Russian
  Gate gate;
  std::string key;  // LockKey: the level's lock key
  int count = 0;    // Progress, Puzzles: the bound
  std::array<std::string, 2> notice;
};

// Browser order: index k is style number k + 1. Read once per asset folder; a malformed file
// throws vk::SceneError naming it and the row.
const std::vector<Style>& table();

// True while the style at browser index k (0..25) is locked for the stored profile.
bool locked(int k);

}  // namespace styles
