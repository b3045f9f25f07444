// The scene manager's buttons: the phone menu with its confirmations, photo mode, the start message
// screens and the result and failure screens. Every way out of the scene ends in one of three
// transitions: back to driving, reload the scene, or load the main menu.
#include "events/EventLevels.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "profile/Prefs.h"
#include "scene/BOOK.h"
#include "scene/GAME_MANAGER.h"
#include "scene/MINIGAME_ZONE.h"
#include "state/POLICE_UI_state.h"
#include "state/TIMER_state.h"
#include "state/game.h"
#include "velkor/ids.h"

namespace {
constexpr float kPhotoTimeScale = 0.025f;  // the world moves at a fortieth of its speed for pictures
}  // namespace

void GAME_MANAGER::PAUSE() {
  if (FOTO_modes == 1) leave_photo_mode();  // this already opens the phone
  if (POLICE_UI_state::fill >= 0.99f || BOOK::BOOK_PICKUP != 0 || FOTO_modes != 0) return;
  for (const auto* screen : {&PHONE, &PARKOVKA_WIN, &PARKOVKA_FALIE, &MENU_PHONE, &PHONE2, &PHONE3})
    if (shown(*screen)) return;
  open_phone();
}

void GAME_MANAGER::open_phone() {
  vignette(true);
  vk::Time::set_time_scale(0);
  show(MENU_PHONE, true);
  show(phone_mainmenu, true);
  show(phone_menu, false);
  show(phone_quit, false);
  show(phone_restart, false);
  click();
}

void GAME_MANAGER::CLOSE_PHONE() {
  vignette(false);
  click();
  show(MENU_PHONE, false);
  vk::Time::set_time_scale(1);
  show(UI, true);
  listener(true);
}

void GAME_MANAGER::RESTART_PHONE() { confirm_page(phone_restart, true); }
void GAME_MANAGER::RESTART_PHONE_NO() { confirm_page(phone_restart, false); }

void GAME_MANAGER::RESTART_PHONE_YES() {
  prefs::save();
  // The reloaded run must start clean: nothing carries a finish or a running clock over.
  RALLY_FINISH = RACING_FINISH = 0;
  TIMER_state::race_start = 0;
  PARKOVKA_FALIED = PARKOVKA_FINISH = 0;
  click();
  show(MENU_PHONE, false);
  vk::Time::set_time_scale(1);
  show(UI, false);
  show(LAODING, true);
  engine().load_scene(engine().scene_index());
}

void GAME_MANAGER::MAINMENU_PHONE() { confirm_page(phone_menu, true); }
void GAME_MANAGER::MAINMENU_PHONE_NO() { confirm_page(phone_menu, false); }

void GAME_MANAGER::MAINMENU_PHONE_YES() {
  show(phone_menu, false);
  show(phone_mainmenu, false);
  prefs::save();
  click();
  show(UI, false);
  show(LAODING, true);
  show(MENU_PHONE, false);
  vk::Time::set_time_scale(1);
  engine().load_scene(scenes::kMenu);
}

void GAME_MANAGER::QUIT_PHONE() {
  prefs::save();
  confirm_page(phone_quit, true);
}

void GAME_MANAGER::QUIT_PHONE_NO() { confirm_page(phone_quit, false); }

// A yes/no page of the phone in place of its main page, or back.
void GAME_MANAGER::confirm_page(const vk::Ref<vk::GameObject>& page, bool open) {
  click();
  show(page, open);
  show(phone_mainmenu, !open);
}

void GAME_MANAGER::QUIT_PHONE_YES() {
  prefs::save();
  click();
  show(MENU_PHONE, false);
  vk::Time::set_time_scale(1);
  engine().request_quit();
}

// ---- photo mode ----

void GAME_MANAGER::FOTO_MODE() {
  Korsa::report(Korsa::game::achievement_photographer);
  show(blight1, false);
  show(blight2, false);
  show(FOTO_BACk, true);
  FOTO_modes = 1;
  vignette(false);
  click();
  show(MENU_PHONE, false);
  vk::Time::set_time_scale(kPhotoTimeScale);
  show(UI, false);
  enable_free_look();
}

void GAME_MANAGER::FOTO_MODE_BACK() { leave_photo_mode(); }

// Back to the phone on whichever page was last shown; the camera manager turns free look off
// once FOTO_modes is 0.
void GAME_MANAGER::leave_photo_mode() {
  show(blight1, true);
  show(blight2, true);
  show(FOTO_BACk, false);
  FOTO_modes = 0;
  vignette(true);
  click();
  show(MENU_PHONE, true);
  vk::Time::set_time_scale(0);
  show(UI, false);
}

// ---- start message screens ----

void GAME_MANAGER::CLOSE_SMS() { close_message(PHONE); }
void GAME_MANAGER::CLOSE_SMS2() { close_message(PHONE2); }
void GAME_MANAGER::CLOSE_SMS3() { close_message(PHONE3); }

// Closing the event briefing starts the start lights in the frame loop.
void GAME_MANAGER::close_message(const vk::Ref<vk::GameObject>& screen) {
  vignette(false);
  click();
  show(screen, false);
  show(UI, true);
}

// ---- result and failure screens ----

void GAME_MANAGER::CLOSE_WIN_PARKOVKA() {
  start_routine(delayed_return());
  show(PARKOVKA_WIN, false);
  show(FALIED, false);
}

// The result screen goes at once; the scene stays in view, without overlay, for the 2 s.
vk::Routine GAME_MANAGER::delayed_return() {
  co_await vk::wait_seconds(2);
  prefs::save();
  PARKOVKA_FINISH = 0;
  vignette(false);
  click();
  show(PHONE, false);
  show(PARKOVKA_WIN, false);
  show(UI, false);
  show(LAODING, true);
  show(MENU_PHONE, false);
  engine().load_scene(scenes::kMenu);
}

// Straight on to the next level of the family, as its level button in the menu would start it.
void GAME_MANAGER::NEXT_LEVEL() {
  const events::Event e = events::event_of_scene(engine().scene_index());
  const std::string place = profile::place_key(events::keys(e), PARKOVKA_LEVEL_ID2);
  PARKOVKA_LEVEL_ID = PARKOVKA_LEVEL_ID2;
  PARKOVKA_LEVEL_ID2 = PARKOVKA_LEVEL_ID + 1;
  PARKOVKA_MESTO_ID = profile::key_type(place) ? prefs::get_int(place) : 0;
  PARKOVKA_FINISH = RACING_FINISH = RALLY_FINISH = DRIFT_FINISH = DRIFT_FALIED = 0;
  TIMER_state::race_start = 0;
  prefs::save();
  show(PARKOVKA_WIN, false);
  leave_failure(engine().scene_index());
}

void GAME_MANAGER::RESTART_FALIED_PARKOVKA() { leave_failure(engine().scene_index()); }
void GAME_MANAGER::CLOSE_FALIED_PARKOVKA() { leave_failure(scenes::kMenu); }

void GAME_MANAGER::leave_failure(int scene) {
  PARKOVKA_FALIED = 0;
  vignette(false);
  click();
  show(PHONE, false);
  show(PARKOVKA_FALIE, false);
  show(UI, false);
  show(LAODING, true);
  show(MENU_PHONE, false);
  load_running(scene);
}

void GAME_MANAGER::RESTART_() { load_running(engine().scene_index()); }

void GAME_MANAGER::QUIT_() {
  MINIGAME_ZONE::IN_DRIFT_ZONE = false;
  MINIGAME_ZONE::IN_RALLY_ZONE = false;
  load_running(scenes::kMenu);
}

// These leave from screens that may have stopped the clock (free-run prompts, failures); the time
// scale outlives the scene, so the next scene would start frozen, its fade-in stuck on black.
void GAME_MANAGER::load_running(int scene) {
  vk::Time::set_time_scale(1);
  engine().load_scene(scene);
}

void GAME_MANAGER::NOTHING() {}
