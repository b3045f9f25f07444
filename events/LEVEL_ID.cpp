#include "events/LEVEL_ID.h"

#include "events/OneShot.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "profile/Prefs.h"
#include "profile/ProfileOps.h"
#include "state/GAME_MANAGER_state.h"
#include "state/MENU_MANAGER_state.h"
#include "velkor/ids.h"

namespace {

void parking_mode() { GAME_MANAGER_state::PARKOVKA_MODE = 1; }
void racing_mode() { GAME_MANAGER_state::RACING_MODE = 1; }
void drift_mode() {
  GAME_MANAGER_state::DRIFT_MODE = 1;
  GAME_MANAGER_state::DRIFT_FREE = 0;
}

// Drag sets the parking flag and rally the racing flag: the scene index tells them apart.
const LevelFamily kParkingLevels{profile::kParking, scenes::kParking, parking_mode, false};
const LevelFamily kRaceLevels{profile::kChampionship, scenes::kChampionship, racing_mode, false};
const LevelFamily kDriftLevels{profile::kDrift, scenes::kDrift, drift_mode, false};
const LevelFamily kDragLevels{profile::kDrag, scenes::kDrag, parking_mode, false};
const LevelFamily kRallyLevels{profile::kRally, scenes::kRally, racing_mode, true};

}  // namespace

void LevelButton::fields(vk::FieldVisitor& v) {
  v("ID", ID);
  v("CLOSED", CLOSED);
  v("PLACE", PLACE);
  v("CLOSED_SND", CLOSED_SND);
  v("START_SND", START_SND);
  v("MESTO_IMG", MESTO_IMG);
  v("MESTO1", MESTO1);
  v("MESTO2", MESTO2);
  v("MESTO3", MESTO3);
  v("FIRTST_LEVELS", FIRTST_LEVELS);
  v("hh", hh);
}

// The first button of a family to be created seeds its keys; the rest find the flag set.
void LevelButton::on_create() {
  const profile::Family& keys = family().keys;
  // Keeps the value read before seeding, so the button that seeds the family still holds 0 here.
  FIRTST_LEVELS = prefs::get_int(keys.seeded);
  if (FIRTST_LEVELS != 0) return;
  prefs::set_int(keys.seeded, 1);
  profile::seed_family(keys);
}

// Each button's own on_create has seen to the seeding by now, so the keys read here are filled.
void LevelButton::on_start() { show_state(); }

void LevelButton::show_state() {
  const profile::Family& keys = family().keys;
  CLOSED = prefs::get_int(profile::lock_key(keys, ID));
  PLACE = prefs::get_int(profile::place_key(keys, ID));
  if (auto* image = get_component<vk::Image>()) image->color = CLOSED == 1 ? kClosedTint : kOpenTint;
  const vk::SpriteRef* badges[] = {&MESTO1, &MESTO2, &MESTO3};
  // The range check guards the index: place 2 takes badges[1], MESTO2. With place 0 the badge
  // stays as authored.
  if (PLACE >= 1 && PLACE <= 3 && MESTO_IMG) {
    MESTO_IMG->sprite = *badges[PLACE - 1];
    MESTO_IMG->color = vk::Color::white();
  }
}

void LevelButton::SELECT_LEVEL() {
  if (CLOSED == 1) {
    events::play_at_camera(CLOSED_SND);
    return;
  }
  const LevelFamily& f = family();
  GAME_MANAGER_state::PARKOVKA_LEVEL_ID2 = ID + 1;
  GAME_MANAGER_state::PARKOVKA_LEVEL_ID = ID;
  GAME_MANAGER_state::PARKOVKA_MESTO_ID = PLACE;
  f.set_mode();
  if (f.rally_weather) {
    hh = vk::Random::range(0, 4);
    MENU_MANAGER_state::WEATHER = (hh == 1 || hh == 2) ? 2 : 1;
  }
  MENU_MANAGER_state::loading___ = 1;
  events::play_at_camera(START_SND);
  engine().load_scene(f.scene);
}

const LevelFamily& LEVEL_ID::family() const { return kParkingLevels; }
const LevelFamily& RACING_ID1::family() const { return kRaceLevels; }
const LevelFamily& DRIFT_ID::family() const { return kDriftLevels; }
const LevelFamily& DRAG_ID::family() const { return kDragLevels; }
const LevelFamily& RALLY_ID::family() const { return kRallyLevels; }

VK_REGISTER(LEVEL_ID);
VK_REGISTER(RACING_ID1);
VK_REGISTER(DRIFT_ID);
VK_REGISTER(DRAG_ID);
VK_REGISTER(RALLY_ID);
