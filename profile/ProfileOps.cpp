#include "profile/ProfileOps.h"

#include <initializer_list>

#include "platform/core/Engine.h"
#include "platform/services/Device.h"
#include "platform/services/Services.h"
#include "profile/Prefs.h"
#include "state/BOOST_BUTTON_state.h"

namespace profile {
namespace {

// A key and the value to write; the catalogue decides whether it is stored as int or float.
struct Write {
  std::string_view key;
  float value;
};

void apply(std::initializer_list<Write> writes) {
  for (const Write& w : writes) {
    // Values for int keys pass through float, which is exact for the small whole numbers used
    // here; the cast would cut off a fraction.
    if (key_type(w.key) == KeyType::Float)
      prefs::set_float(w.key, w.value);
    else
      prefs::set_int(w.key, static_cast<int>(w.value));
  }
}

// Both ends are included, and the keys must be catalogued as int.
void zero_numbered(std::string_view prefix, int first, int last) {
  for (int n = first; n <= last; ++n) prefs::set_int(numbered(prefix, n), 0);
}

// Without a profile store reads give 0, so each step is due every time and its writes are dropped.
bool due(std::string_view flag) { return prefs::get_int(flag) == 0; }

void write_screen_size() {
  vk::ScreenSize size{0, 0};  // no device: nothing to measure
  if (vk::Device* device = vk::services().device) size = device->screen_size();
  prefs::set_int("RES_X", size.width);
  prefs::set_int("RES_Y", size.height);
}

void release_1() {
  // Must come first: it sets _FIRST_1, _FIRST_2 and _FIRST_111 to 1, and the writes below put them
  // back to 0.
  CHECK_ALL_ID();
  apply({{"VIBRATOR", 0},
         {"FILTERING", 0},
         {"AFTER_LOADING", 0},
         {"MAP", 0},
         {"MAX_SPEED", 0},
         {"BRAKE", 0},
         {"STEER", 0},
         {"ENGINE", 0},
         {"XP", 0},
         {"PLAYER_LEVEL", 1},
         {"PROGRESS", 0},
         {"LANGUAGE", 0},
         {"PLAY_FIRST_RELEASE", 1},
         {"_FIRST_1", 0},
         {"_FIRST_2", 0},
         {"_FIRST_111", 0},
         {"_FIRST_112", 0},
         {"TILT", 2},
         {"AUDIO_OUTPUT", 1},
         {"AUDIO_QUALITY", 1},
         {"OPEN_DRIFT", 0},
         {"OPEN_DRAG", 0},
         {"MASTER_VOLUME", 1},
         {"ENGINE_VOLUME", 0.6f},
         {"RADIO_VOLUME", 0.7f}});
}

// The resets end the run; what they wrote must reach the file before the program goes.
void save_and_quit() {
  prefs::save();
  // Without a live engine the reset is still saved, and there is nothing to quit.
  if (vk::Engine::exists()) vk::engine().request_quit();
}

}  // namespace

void seed_family(const Family& f) {
  // Opens the first level of each group of twelve: 1, 13 and 25 leave remainder 1 and get 0, while
  // the rest are locked with 1.
  for (int n = 1; n <= kLevels; ++n) prefs::set_int(lock_key(f, n), n % 12 == 1 ? 0 : 1);
  for (int n = 1; n <= kLevels; ++n) prefs::set_int(place_key(f, n), 0);
}

// Sets LAUNCH_FIRST_TIME to 1, which keeps the next start from running it again. It leaves the
// PLAY_FIRST_RELEASE flags alone, so the migrations still see a new profile as due.
void first_launch_defaults() {
  write_screen_size();
  apply({{"VIBRATOR", 0},
         {"FILTERING", 0},
         {"MAX_SPEED", 0},
         {"BRAKE", 0},
         {"STEER", 0},
         {"ENGINE", 0},
         {"COLOR", 0},
         {"RIMS", 0},
         {"XP", 0},
         {"PLAYER_LEVEL", 1},
         {"MASTER_VOLUME", 1},
         {"ENGINE_VOLUME", 0.6f},
         {"RADIO_VOLUME", 0.7f},
         {"PROGRESS", 0}});
  zero_numbered("ZADANIE_", 1, 15);
  zero_numbered("_ZADANIE_", 1, 13);
  zero_numbered("__ZADANIE_", 1, 11);
  apply({{"TILT", 2},    {"HANDS", 1},       {"FPS", 1},
         {"STORY", 1},   {"TEXTURE", 3},     {"DISTANCE", 2},
         {"TERRAIN", 2}, {"MOTION_BLUR", 0}, {"BLOOM", 0},
         {"CONTROL", 0}, {"HELP", 1},        {"ABS", 1},
         {"TCS", 1},     {"ESP", 1},         {"ANIMALS", 1},
         {"GRASS", 1},   {"TRAFFIC", 1},     {"LAUNCH_FIRST_TIME", 1},
         {"BPAN", 0},    {"GEAR", 0},        {"DEFORM", 1},
         {"CAM", 0},     {"RESOLUTION", 85}, {"POLICE", 1}});
}

// Each step has its own flag, so a profile runs just those it still owes; with all the flags at 0
// the five run in one call. The result tells only whether the release 1 step ran.
bool release_migrations() {
  if (due("PLAY_FIRST_RELEASE7")) apply({{"CONTROL_STYLE", 0}, {"PLAY_FIRST_RELEASE7", 1}});
  if (due("PLAY_FIRST_RELEASE5")) apply({{"PLAY_FIRST_RELEASE5", 1}, {"RESOLUTION", 85}, {"FPS", 1}});
  if (due("PLAY_FIRST_RELEASE4")) apply({{"PLAY_FIRST_RELEASE4", 1}, {"VIBRATOR", 0}, {"FILTERING", 0}});
  // Read before the step runs, since release_1 sets this flag to 1 and the caller needs the
  // earlier state.
  bool release1 = due("PLAY_FIRST_RELEASE");
  if (release1) release_1();
  if (due("PLAY_FIRST_RELEASE3")) {
    prefs::set_int("PLAY_FIRST_RELEASE3", 1);
    seed_family(kRally);
  }
  return release1;
}

MenuStart menu_start() {
  MenuStart start;
  // Kept before the defaults are written, as they change the flag.
  start.first_launch = due("LAUNCH_FIRST_TIME");
  if (start.first_launch) first_launch_defaults();
  start.release1 = release_migrations();
  return start;
}

// Writes back only when over the limit: a stored 130 becomes 100, while 100 or less is returned
// with no write.
float clamp_progress() {
  float progress = prefs::get_float("PROGRESS");
  if (progress > 100.0f) {
    progress = 100.0f;
    prefs::set_float("PROGRESS", progress);
  }
  return progress;
}

// Resets rather than checks: zeroes the speed tests, books and upgrades and reseeds the five
// families. It leaves _FIRST_1, _FIRST_2 and _FIRST_111 at 1 but _FIRST_112 and _FIRST_1112 at 0.
// It does not save, so callers can still overwrite its values.
void CHECK_ALL_ID() {
  for (int k = 1; k <= 6; ++k) {
    prefs::set_int(numbered("MAX_SPEED_TEST_PREVIOUS", k), 0);
    prefs::set_int(numbered("MAX_SPEED_TEST", k), 0);
  }
  apply({{"AFTER_LOADING", 0}, {"MAP", 0}, {"_FIRST_112", 0}, {"_FIRST_1112", 0}});
  seed_family(kRally);
  zero_numbered("BOOK", 1, 25);
  seed_family(kDrag);
  apply({{"OPEN_PARK", 0}, {"OPEN_DRIFT", 0}, {"OPEN_DRAG", 0}, {"_FIRST_111", 1}});
  seed_family(kDrift);
  prefs::set_int("_FIRST_2", 1);
  seed_family(kChampionship);
  apply({{"PROGRESS", 0},
         {"MAX_SPEED", 0},
         {"BRAKE", 0},
         {"STEER", 0},
         {"ENGINE", 0},
         {"XP", 0},
         {"PLAYER_LEVEL", 1},
         {"_FIRST_1", 1},
         {"STYLE", 0}});
  seed_family(kParking);
}

// Puts the listed settings back to their defaults and leaves progress alone. Settings not listed,
// such as LANGUAGE, keep their values.
void CLEAR_CONFIG() {
  apply({{"MASTER_VOLUME", 1},
         {"ENGINE_VOLUME", 0.6f},
         {"RADIO_VOLUME", 0.7f},
         {"HANDS", 1},
         {"STORY", 1},
         {"TEXTURE", 3},
         {"ANIMALS", 1},
         {"TILT", 2},
         {"DISTANCE", 2},
         {"TERRAIN", 2},
         {"MOTION_BLUR", 0},
         {"BLOOM", 0},
         {"CONTROL", 0},
         {"HELP", 1},
         {"ABS", 1},
         {"TCS", 1},
         {"ESP", 1},
         {"GRASS", 1},
         {"GEAR", 0},
         {"FPS", 1},
         {"DEFORM", 1},
         {"CAM", 0},
         {"RESOLUTION", 85},
         {"POLICE", 1}});
  save_and_quit();
}

void CLEAR_PLAYER_DATA() {
  apply({{"XP", 0}, {"PLAYER_LEVEL", 1}, {"MAX_SPEED", 0}, {"BRAKE", 0}, {"STEER", 0}, {"ENGINE", 0}});
  BOOST_BUTTON_state::CHECK_REALTIME = 0;
  zero_numbered("ZADANIE_", 1, 15);
  zero_numbered("_ZADANIE_", 1, 15);
  zero_numbered("__ZADANIE_", 1, 11);
  prefs::set_float("PROGRESS", 0);
  CHECK_ALL_ID();
  apply({{"_FIRST_1", 0}, {"_FIRST_2", 0}, {"_FIRST_111", 0}, {"_FIRST_112", 0}});
  zero_numbered("PP", 0, 29);
  apply({{"DRIFT_BESTSCORE", 0},
         {"RALLY_BESTMIN", 0},
         {"RALLY_BESTSEC", 0},
         {"RALLY_BESTMSEC", 0},
         {"RALLY_REC", 0}});
  save_and_quit();
}

}  // namespace profile
