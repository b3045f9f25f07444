/*
 * Holds the fixed list of styles and decides from the stored profile whether one is still locked.
 * Rows stand in the same order as the browser's texture list, so one index serves both, and moving
 * a row also changes which stored style number it answers to. Each row's gate tells which of its
 * other fields count: an event key, a pickup count, or neither. In the event rows the key names
 * the level after the one in the notice, such as RACE7 beside "Complete level 6".
 */
#include "menu/Styles.h"

#include "profile/Prefs.h"

namespace styles {
namespace {

using enum Gate;

// clang-format off
constexpr std::array<Style, kCount> kStyles{{
  {"BLACK_LINES", "Black double Lines", "Черные двойные линии", LockKey, "RACE7", 0,
   "Complete level 6 in the championship!", "Пройдите 6 уровень в режиме Чемпионат!"},
  {"YELLOW_MAGIC", "Yellow Magic", "Желтая магия", LockKey, "RACE15", 0,
   "Complete level 14 in the championship!", "Пройдите 14 уровень в режиме Чемпионат!"},
  {"WHITE_LINES", "White double Lines", "Белые двойные линии", LockKey, "RACE27", 0,
   "Complete level 26 in the championship!", "Пройдите 26 уровень в режиме Чемпионат!"},
  {"ABSTRACT", "Camo", "Простой камуфляж", LockKey, "RACE33", 0,
   "Complete level 32 in the championship!", "Пройдите 32 уровень в режиме Чемпионат!"},
  {"DESERT_CAMO", "Desert camo", "Пустынный камуфляж", LockKey, "LEVEL5", 0,
   "Complete level 4 in the Parking!", "Пройдите 4 уровень в режиме Парковка!"},
  {"FIRE_SKULL", "Flaming skull", "Огненный череп", LockKey, "LEVEL15", 0,
   "Complete level 14 in the Parking!", "Пройдите 14 уровень в режиме Парковка!"},
  {"BLUE_LINES", "Blue Lines", "Голубые линии", LockKey, "LEVEL23", 0,
   "Complete level 22 in the Parking!", "Пройдите 22 уровень в режиме Парковка!"},
  {"DRIFT_PRO", "Drift PRO", "Дрифт ПРО", LockKey, "LEVEL35", 0,
   "Complete level 34 in the Parking!", "Пройдите 34 уровень в режиме Парковка!"},
  {"FOREST_CAM", "Forest camo", "Лесной камуфляж", LockKey, "DRIFT11", 0,
   "Complete level 10 in the Drifting!", "Пройдите 10 уровень в режиме Дрифтинг!"},
  {"DRIFT_WORKS", "Drift Works X", "Дрифт стиль X", LockKey, "DRIFT23", 0,
   "Complete level 22 in the Drifting!", "Пройдите 22 уровень в режиме Дрифтинг!"},
  {"FLASH", "Cyan Flash", "Вспышка", LockKey, "DRIFT35", 0,
   "Complete level 34 in the Drifting!", "Пройдите 34 уровень в режиме Дрифтинг!"},
  {"RED_QUARANTIN", "Red quarantine", "Красный карантин", LockKey, "DRAG11", 0,
   "Complete level 10 in the Drag!", "Пройдите 10 уровень в режиме Драг!"},
  {"FANK_CAMO", "Funk camo", "Фанк камуфляж", LockKey, "DRAG23", 0,
   "Complete level 22 in the Drag!", "Пройдите 22 уровень в режиме Драг!"},
  {"FREESTYLE", "Freedom style 89", "Свободный стиль 89", LockKey, "DRAG35", 0,
   "Complete level 34 in the Drag!", "Пройдите 34 уровень в режиме Драг!"},
  {"RALLY_1", "Rally Style 1", "Ралли Стиль 1", LockKey, "RALLY_RACE11", 0,
   "Complete level 10 in the Rally!", "Пройдите 10 уровень в режиме Ралли!"},
  {"RALLY_2", "Rally Style 2", "Ралли Стиль 2", LockKey, "RALLY_RACE23", 0,
   "Complete level 22 in the Rally!", "Пройдите 22 уровень в режиме  Ралли!"},
  {"RALLY_3", "Rally Style 3", "Ралли Стиль 3", LockKey, "RALLY_RACE35", 0,
   "Complete level 34 in the Rally!", "Пройдите 34 уровень в режиме Ралли!"},
  {"QUILLON", "Game Developer Style", "Стиль разработчика игры", Progress, "", 0,
   "Complete 100% game progress", "Пройдите игру на 100% процентов"},
  {"WINTER_1", "Black & Yellow", "Черно & желтый", Puzzles, "", 4,
   "Collect 4 puzzle parts!", "Соберите 4 части пазла!"},
  {"WINTER_2", "Pixel ART", "Пиксель АРТ", Puzzles, "", 8,
   "Collect 8 puzzle parts!", "Соберите 8 частей пазла!"},
  {"WINTER_3", "Old Fragments", "Старые осколки", Puzzles, "", 12,
   "Collect 12 puzzle parts!", "Соберите 12 части пазла!"},
  {"WINTER_4", "Winter <Dark>", "Зима <Темный>", Puzzles, "", 16,
   "Collect 16 puzzle parts!", "Соберите 16 частей пазла!"},
  {"WINTER_5", "New Fragments", "Новые осколки", Puzzles, "", 20,
   "Collect 20 puzzle parts!", "Соберите 20 частей пазла!"},
  {"WINTER_6", "Winter <Bright>", "Зима <Светлый>", Puzzles, "", 24,
   "Collect 24 puzzle parts!", "Соберите 24 частей пазла!"},
  {"WINTER_7", "Shark", "Акула", Puzzles, "", 28,
   "Collect 28 puzzle parts!", "Соберите 28 частей пазла!"},
  {"WINTER_8", "Winter Original", "Зима оригинал", Puzzles, "", 30,
   "Collect all puzzle parts!", "Соберите все части пазла!"},
}};
// clang-format on

}  // namespace

// Hands out the constant table itself, so references to its rows stay valid for the whole run.
// Indexing it with [] is unchecked, unlike the lookup in locked().
const std::array<Style, kCount>& table() { return kStyles; }

// Reads the profile afresh on each call and keeps no result, so progress made since the last call
// counts at once. The answer is derived, not stored: there is no separate unlock flag per style to
// keep in step.
bool locked(int k) {
  // at() throws std::out_of_range for an index outside 0..25 instead of reading past the table.
  const Style& s = kStyles.at(k);
  switch (s.gate) {
    case LockKey:
      // Only the value 1 locks; 0 or any other number counts as open.
      return prefs::get_int(s.key) == 1;
    case Progress:
      // The bound is strict: 99.5 still locks the style and exactly 100 opens it.
      return prefs::get_float("PROGRESS") < 100.0f;
    case Puzzles:
      // With a count of 8, seven pickups keep the style locked and the eighth opens it. The last
      // row asks for 30, the number its notice calls all parts, so a change to the number of
      // pickups must be matched there.
      return prefs::get_int("WINTER_PAZL") < s.count;
  }
  // Reached only by a gate value outside the enum, which then counts as locked.
  return true;
}

}  // namespace styles
