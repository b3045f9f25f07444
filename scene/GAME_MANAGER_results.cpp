// The event result bookkeeping the frame loop runs in every event scene, after the start lights.
// A finished run becomes a place: the best place is kept, the next level opens, a first placing
// adds to the progress, reached level keys report their achievements, and the results screen
// shows; a failed run shows the failure screen and writes nothing.
#include <cmath>
#include <cstdio>

#include "events/EventLevels.h"
#include "profile/Prefs.h"
#include "scene/GAME_MANAGER.h"
#include "state/DRIFT_SCORES_state.h"
#include "state/Texts.h"
#include "state/TIMER3_state.h"
#include "state/TIMER_state.h"
#include "velkor/ids.h"

namespace {

using events::Event;

constexpr float kFirstPlacingBonus = 0.373f;  // PROGRESS per level placed for the first time

// Writes a level key only when the catalogue has it: a scene started without a chosen level
// (level 0) has none.
void set_key(const std::string& key, int value) {
  if (profile::key_type(key)) prefs::set_int(key, value);
}

void open_next_level(Event e) {
  set_key(profile::lock_key(events::keys(e), GAME_MANAGER::PARKOVKA_LEVEL_ID2), 0);
}

// Keeps a better or equal stored place.
void record_place(Event e, int place) {
  const int stored = GAME_MANAGER::PARKOVKA_MESTO_ID;
  if (stored == 0 || stored > place)
    set_key(profile::place_key(events::keys(e), GAME_MANAGER::PARKOVKA_LEVEL_ID), place);
}

void first_placing_bonus() {
  const int stored = GAME_MANAGER::PARKOVKA_MESTO_ID;
  if (stored < 1 || stored > 3)
    prefs::set_float("PROGRESS", prefs::get_float("PROGRESS") + kFirstPlacingBonus);
}

// Every sixth level that is open reports its achievement (when signed in).
void report_achievements(Event e) {
  const auto& ids = events::achievements(e);
  for (int i = 0; i < int(ids.size()); ++i)
    if (prefs::get_int(profile::lock_key(events::keys(e), 6 * (i + 1))) == 0) Korsa::report(ids[i]);
}

bool next_level_locked(Event e) {
  const std::string key = profile::lock_key(events::keys(e), GAME_MANAGER::PARKOVKA_LEVEL_ID2);
  return profile::key_type(key) && prefs::get_int(key) == 1;
}

bool next_level_open(Event e) {
  const std::string key = profile::lock_key(events::keys(e), GAME_MANAGER::PARKOVKA_LEVEL_ID2);
  return profile::key_type(key) && prefs::get_int(key) == 0;
}

// The run's place is now the stored one: a restart of the level compares with it, not with what
// the menu passed in before the first run.
void remember_place(Event e) {
  const std::string key = profile::place_key(events::keys(e), GAME_MANAGER::PARKOVKA_LEVEL_ID);
  if (profile::key_type(key)) GAME_MANAGER::PARKOVKA_MESTO_ID = prefs::get_int(key);
}

}  // namespace

void GAME_MANAGER::event_results() {
  const bool drag = engine().scene_index() == scenes::kDrag;
  if (DRIFT_FINISH >= 1 && DRIFT_FINISH <= 3 && DRIFT_FREE != 1) drift_result();
  if (RACING_FINISH == 1) {
    place_run(int(Event::Championship), TIMER_state::sec);
    RACING_FINISH = 2;
  }
  if (RALLY_FINISH == 1) {
    place_run(int(Event::Rally), TIMER_state::sec);
    RALLY_FINISH = 2;
  }
  if (DRIFT_FALIED == 1) {
    failure_screen(DRIFT_MODE == 1);
    DRIFT_FALIED = 2;
  }
  if (PARKOVKA_FALIED == 1) {
    failure_screen(RACING_MODE == 1);
    PARKOVKA_FALIED = 2;
  }
  if (PARKOVKA_FINISH == 1) {
    place_run(int(drag ? Event::Drag : Event::Parking), drag ? TIMER3_state::sec : TIMER_state::sec);
    tone();
    // A run slower than third place has become a failure and stays unscored.
    if (PARKOVKA_FALIED == 0) PARKOVKA_FINISH = 2;
  }
}

// The place cascade of the timed events: each threshold met opens the next level and records its
// place, so a first place passes all three. A lower measure is better.
void GAME_MANAGER::place_run(int event, float measure) {
  const auto e = static_cast<Event>(event);
  const bool was_locked = next_level_locked(e);
  show_star(0);
  if (measure <= PARKOVKA_3_TIME_) {
    first_placing_bonus();
    open_next_level(e);
    record_place(e, 3);
    show_star(3);
  }
  if (measure <= PARKOVKA_2_TIME_) {
    open_next_level(e);
    record_place(e, 2);
    show_star(2);
  }
  if (measure <= PARKOVKA_1_TIME_) {
    open_next_level(e);
    record_place(e, 1);
    show_star(1);
  }
  prefs::save();
  show(UI, false);
  show(PARKOVKA_WIN, true);
  if (measure > PARKOVKA_3_TIME_) {
    PARKOVKA_FALIED = 1;
    PARKOVKA_FINISH = 0;
    show(PARKOVKA_WIN, false);
    show(PARKOVKA_FALIE, true);
  } else {
    report_achievements(e);
    remember_place(e);
    result_lines(event, measure, was_locked && !next_level_locked(e));
  }
  show(MENU_PHONE, false);
  vignette(true);
}

// The drift clock has given the place reached; only that place's branch runs.
void GAME_MANAGER::drift_result() {
  const int place = DRIFT_FINISH;
  const bool was_locked = next_level_locked(Event::Drift);
  DRIFT_FALIED = -1;
  show_star(0);
  first_placing_bonus();
  // Third place looks the achievements up before opening the next level, so the one that level
  // brings is reported on a later finish.
  if (place == 3) report_achievements(Event::Drift);
  open_next_level(Event::Drift);
  if (place != 3) report_achievements(Event::Drift);
  record_place(Event::Drift, place);
  remember_place(Event::Drift);
  show_star(place);
  result_lines(int(Event::Drift), DRIFT_SCORES_state::TOTAL_score, was_locked && !next_level_locked(Event::Drift));
  prefs::save();
  show(UI, false);
  show(PARKOVKA_WIN, true);
  show(MENU_PHONE, false);
  vignette(true);
  tone();
  DRIFT_FINISH = 222;
}

void GAME_MANAGER::failure_screen(bool with_tone) {
  prefs::save();
  show(UI, false);
  show(PARKOVKA_FALIE, true);
  show(MENU_PHONE, false);
  vignette(true);
  if (with_tone) tone();
}

// Shows the star of that place only; 0 hides all three.
void GAME_MANAGER::show_star(int place) {
  show(PARKOVKA_1_ST, place == 1);
  show(PARKOVKA_2_ST, place == 2);
  show(PARKOVKA_3_ST, place == 3);
}

// What the run measured, what it opened, and the way on to the next level when that one is open.
void GAME_MANAGER::result_lines(int event, float measure, bool opened) {
  const auto e = static_cast<Event>(event);
  if (RESULT_TEXT) {
    char number[32];
    if (e == Event::Drift) {
      std::snprintf(number, sizeof number, "%d", static_cast<int>(std::lround(measure)));
      RESULT_TEXT->text = texts::get("result_score", {number});
    } else {
      std::snprintf(number, sizeof number, "%.1f", measure);
      RESULT_TEXT->text = texts::get("result_time", {number});
    }
  }
  if (UNLOCK_TEXT) {
    UNLOCK_TEXT->text = opened ? texts::get("level_open", {std::to_string(PARKOVKA_LEVEL_ID2)}) : std::string();
  }
  show(NEXT_LEVEL_BUTTON, next_level_open(e));
}
