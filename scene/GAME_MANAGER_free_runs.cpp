// The free drift and free rally runs of the winter map: the start prompts and the per-frame steps
// the frame loop calls while a run is requested or in progress, and the runs' buttons. A drift
// run counts 199 seconds of sliding on the ice; a rally run is five laps through the gates on a
// clock of two hundredths per frame.
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/GameServices.h"
#include "platform/services/Services.h"
#include "profile/Prefs.h"
#include "scene/ADD_SCORE_DRIFT.h"
#include "scene/GAME_MANAGER.h"
#include "scene/MINIGAME_ZONE.h"
#include "scene/RunTexts.h"
#include "state/DRIFT_SCORES_state.h"
#include "state/MISSION_MANAGER3_state.h"
#include "state/RovakCarControllerV2_state.h"
#include "state/game.h"
#include "vehicle/RovakCarControllerV2.h"

namespace {

constexpr vk::Vec3 kDriftStart{910, 11.2f, 3480.5f};
constexpr float kDriftYaw = 0;
constexpr vk::Vec3 kRallyStart{1112.3f, 21.6f, 2618};
constexpr float kRallyYaw = 89.5f;
constexpr float kHeld = 1100;       // handbrake input that keeps the car where it stands
constexpr float kDriftSeconds = 199;
constexpr int kRallyDone = 6;       // the lap after the fifth
constexpr vk::Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1};

using Zone = MINIGAME_ZONE;
using Car = RovakCarControllerV2_state;

void set_text(const vk::Ref<vk::Text>& t, std::string s) {
  if (t) t->text = std::move(s);
}

float master_volume() { return prefs::get_float("MASTER_VOLUME"); }

}  // namespace

// ---- shared pieces ----

void GAME_MANAGER::hold_car() {
  if (!CAR_OBJ_) return;
  if (auto* car = CAR_OBJ_->get_component<RovakCarControllerV2>()) car->handbrakeInput = kHeld;
}

void GAME_MANAGER::place_car(vk::Vec3 position, float yaw) {
  if (!CAR_OBJ_) return;
  CAR_OBJ_->transform().set_position_and_rotation(position, vk::Quat::euler(0, yaw, 0));
  if (auto* body = CAR_OBJ_->get_component<vk::Rigidbody>()) {
    body->set_velocity({});
    body->set_angular_velocity({});
  }
}

// The start countdown of both runs, car held: three lamps at 3, 2 and 1 s left. True while it
// runs (the run's step ends there).
bool GAME_MANAGER::countdown(const vk::Ref<vk::GameObject>& in_run) {
  if (COUNTER_TIMER <= 0) return false;
  hold_car();
  COUNTER_TIMER -= vk::Time::delta();
  if (COUNTER_TIMER < 3 && !A_) {
    show(COUNTER_1, true);
    play_at_camera(COUNTER_SND);
    A_ = true;
  }
  if (COUNTER_TIMER < 2 && !B_) {
    show(COUNTER_2, true);
    play_at_camera(COUNTER_SND);
    B_ = true;
  }
  if (COUNTER_TIMER < 1 && !C_) {
    show(COUNTER_3, true);
    play_at_camera(COUNTER_SND2);
    C_ = true;
  }
  if (COUNTER_TIMER < 0.01f) {
    show(COUNTER, false);
    show(UI, true);
    COUNTER_TIMER = 0;
    show(in_run, true);
  }
  return true;
}

// A start or end page of a run, with the world stopped and silent.
void GAME_MANAGER::run_screen(const vk::Ref<vk::GameObject>& screen) {
  show(UI, false);
  vignette(true);
  vk::Time::set_time_scale(0);
  vk::AudioListener::volume = 0;
  show(screen, true);
}

void GAME_MANAGER::close_run(const vk::Ref<vk::GameObject>& screen, int& mission_link) {
  click();
  vk::AudioListener::volume = master_volume();
  show(screen, false);
  show(UI, true);
  vignette(false);
  vk::Time::set_time_scale(1);
  if (mission_link == 2) {
    MISSION_MANAGER3_state::ZADANIE_COMPLETE = 1;
    mission_link = 3;
  }
}

vk::Routine GAME_MANAGER::flash(vk::Ref<vk::Image> image, vk::Color color) {
  if (image) image->color = color;
  co_await vk::wait_seconds(1);
  if (image) image->color = vk::Color::white();
}

// ---- free drift ----

void GAME_MANAGER::open_drift_prompt() {
  run_screen(DRIFT_UI);
  set_text(DRIFT_UI_BEST_SCORE, free_runs::score_text(prefs::get_int("DRIFT_BESTSCORE")));
  show(DRIFT_FINISH_UI, false);
  show(DRIFT_MAIN_UI, true);
}

void GAME_MANAGER::START_DRIFT() {
  click();
  ADD_SCORE_DRIFT::DRIFT_MULT = false;
  vk::AudioListener::volume = master_volume();
  Zone::IN_DRIFT_GAME = true;
  for (auto* o : {&DRIFT_UI_LOWSPEED, &DRIFT_UI_GAME, &DRIFT_UI, &DRIFT_FINISH_UI, &DRIFT_MAIN_UI}) show(*o, false);
  place_car(kDriftStart, kDriftYaw);
  show(COUNTER, true);
  A_ = B_ = C_ = false;
  ice_timer = low_speed = 0;
  DRIFT_CURSCORE_ = DRIFT_ALLSCORE_ = 0;
  DRIFT_MULTIPLIER_ = 0;
  COUNTER_TIMER = 4;
  DRIFT_TIME_ = kDriftSeconds;
  DRIFT_SCORES_state::CRASH = 0;
  DRIFT_CRASHTIME_ = 0;
  set_text(DRIFT_TIME_TXT, "199");
  set_text(DRIFT_MAIN_SCORE, "0");
  set_text(DRIFT_CURRENT_SCORE, "0");
  for (auto* lamp : {&COUNTER_1, &COUNTER_2, &COUNTER_3}) show(*lamp, false);
  vignette(false);
  vk::Time::set_time_scale(1);
}

void GAME_MANAGER::free_drift_step() {
  const float dt = vk::Time::delta();
  if (Car::ON_ICE) {
    show(DRIFT_UI_RETURN, false);
    ice_timer = 0;
  } else {
    ice_timer += dt;
    if (ice_timer > 3) show(DRIFT_UI_RETURN, true);
    if (ice_timer > 8 && !shown(DRIFT_FINISH_UI)) end_drift();
  }
  if (countdown(DRIFT_UI_GAME)) return;
  if (Car::my_speed < 25) {
    low_speed += dt;
    if (low_speed > 4) show(DRIFT_UI_LOWSPEED, true);
  } else {
    low_speed = 0;
    show(DRIFT_UI_LOWSPEED, false);
  }
  if (DRIFT_TIME_ <= 0 || shown(DRIFT_FINISH_UI)) return;
  DRIFT_TT_ += dt;
  if (ADD_SCORE_DRIFT::DRIFT_MULT) drift_bonus();
  if (DRIFT_TT_ > 0.99f) {
    DRIFT_TT_ = 0;
    DRIFT_TIME_ -= 1;
    set_text(DRIFT_TIME_TXT, std::to_string(int(DRIFT_TIME_)));
  }
  if (DRIFT_SCORES_state::CRASH == 1) {  // the unbanked slide is lost
    DRIFT_MULTIPLIER_ = DRIFT_ADD_ = DRIFT_ADD_SCORE = 0;
    DRIFT_CURSCORE_ = 0;
    set_text(DRIFT_CURRENT_SCORE, "0");
    DRIFT_CRASHTIME_ = 1;
    DRIFT_SCORES_state::CRASH = 0;
    start_routine(flash(DRIFT_UI_SCORE_BURN, kRed));
  }
  if (DRIFT_CRASHTIME_ > 0) {
    DRIFT_CRASHTIME_ -= dt;
    if (DRIFT_CRASHTIME_ < 0.01f) DRIFT_CRASHTIME_ = DRIFT_MULTIPLIER_ = 0;
  }
  drift_slide(dt);
  if (DRIFT_TIME_ < 1) end_drift();
}

// The current slide's text: the plain points for its first 2 s, then points " x" whole seconds.
void GAME_MANAGER::slide_text() {
  std::string text = std::to_string(DRIFT_CURSCORE_);
  if (DRIFT_MULTIPLIER_ >= 2) text += " x" + std::to_string(int(DRIFT_MULTIPLIER_));
  set_text(DRIFT_CURRENT_SCORE, std::move(text));
}

// A bonus gate: 1000 points and one ordinary increment (speed based before 2 s of slide).
void GAME_MANAGER::drift_bonus() {
  DRIFT_CURSCORE_ += 1000;
  show(DRIFT_SCREEN_FX, true);
  if (DRIFT_MULTIPLIER_ < 2)
    DRIFT_CURSCORE_ += int(std::floor(Car::my_speed)) / 50 + 1;
  else
    DRIFT_CURSCORE_ += int(DRIFT_MULTIPLIER_);
  slide_text();
  ADD_SCORE_DRIFT::DRIFT_MULT = false;
}

// Per frame of a slide: 1 + speed div 40 points for its first 2 s, then as many points as whole
// seconds it has lasted; 4 s after it ends the slide is banked.
void GAME_MANAGER::drift_slide(float dt) {
  if (DRIFT_SCORES_state::DRIFTING == 1 && DRIFT_CRASHTIME_ == 0 && !shown(DRIFT_UI_RETURN)) {
    DRIFT_MULTIPLIER_ += dt;
    DRIFT_ADD_ = 4;
    DRIFT_ADD_SCORE += dt;
    if (DRIFT_ADD_SCORE > 0.09f) {
      if (DRIFT_MULTIPLIER_ < 2)
        DRIFT_CURSCORE_ += int(std::floor(Car::my_speed)) / 40 + 1;
      else
        DRIFT_CURSCORE_ += int(DRIFT_MULTIPLIER_);
      slide_text();
    }
    return;
  }
  if (DRIFT_MULTIPLIER_ > 0) {
    DRIFT_MULTIPLIER_ = 0;
    slide_text();
  }
  DRIFT_ADD_SCORE = 0;
  if (DRIFT_ADD_ <= 0) return;
  DRIFT_ADD_ -= dt;
  if (DRIFT_ADD_ >= 0.01f) return;
  // Banked once: the delay is spent, so a delay left a hair above 0 does not bank (and chime) again.
  DRIFT_ADD_ = 0;
  DRIFT_ALLSCORE_ += DRIFT_CURSCORE_;
  set_text(DRIFT_MAIN_SCORE, std::to_string(DRIFT_ALLSCORE_));
  DRIFT_ADD_SCORE = 0;
  DRIFT_CURSCORE_ = 0;
  set_text(DRIFT_CURRENT_SCORE, "0");
  play_at_camera(DRIFT_ADD_SND);
  start_routine(flash(DRIFT_UI_SCORE_ADD, kGreen));
}

// The total so far counts; a slide not yet banked does not.
void GAME_MANAGER::end_drift() {
  hold_car();
  for (auto* o : {&DRIFT_UI_LOWSPEED, &DRIFT_UI_GAME, &DRIFT_UI_RETURN}) show(*o, false);
  run_screen(DRIFT_UI);
  if (prefs::get_int("DRIFT_BESTSCORE") < DRIFT_ALLSCORE_) prefs::set_int("DRIFT_BESTSCORE", DRIFT_ALLSCORE_);
  set_text(DRIFT_UI_CURRENT_SCORE, free_runs::score_text(DRIFT_ALLSCORE_));
  set_text(DRIFT_UI_BEST_SCORE2, free_runs::score_text(prefs::get_int("DRIFT_BESTSCORE")));
  Korsa::report_score(Korsa::game::leaderboard_best_drift, DRIFT_ALLSCORE_);
  if (Zone::DRIFT_MISSION_ACCES == 1) Zone::DRIFT_MISSION_ACCES = 2;
  show(DRIFT_FINISH_UI, true);
}

void GAME_MANAGER::CLOSE_DRIFT() {
  show(DRIFT_FINISH_UI, false);
  show(DRIFT_MAIN_UI, false);
  Zone::IN_DRIFT_GAME = Zone::IN_DRIFT_ZONE = false;
  close_run(DRIFT_UI, Zone::DRIFT_MISSION_ACCES);
}

void GAME_MANAGER::SHOW_DRIFT_RECORDS() {
  click();
  if (vk::GameServices* games = vk::services().games)
    games->show_leaderboard(Korsa::game::leaderboard_best_drift.value());
}

// ---- free rally ----

void GAME_MANAGER::load_rally_best() {
  RALLY_BEST_MIN = prefs::get_float("RALLY_BESTMIN");
  RALLY_BEST_SEC = prefs::get_float("RALLY_BESTSEC");
  RALLY_BEST_MSEC = prefs::get_float("RALLY_BESTMSEC");
}

void GAME_MANAGER::open_rally_prompt() {
  run_screen(RALLY_UI);
  load_rally_best();
  set_text(RALLY_UI_BEST_SCORE, free_runs::time_text(RALLY_BEST_MIN, RALLY_BEST_SEC, RALLY_BEST_MSEC));
  show(RALLY_FINISH_UI, false);
  show(RALLY_FINISH2_UI, false);
  show(RALLY_MAIN_UI, true);
}

void GAME_MANAGER::START_RALLY() {
  click();
  vk::AudioListener::volume = master_volume();
  Zone::IN_RALLY_GAME = true;
  for (auto* o : {&RALLY_UI_GAME, &RALLY_UI, &RALLY_FINISH_UI, &RALLY_FINISH2_UI, &RALLY_MAIN_UI}) show(*o, false);
  place_car(kRallyStart, kRallyYaw);
  show(COUNTER, true);
  A_ = B_ = C_ = false;
  COUNTER_TIMER = 4;
  RALLY_ID_ = 0;
  exit_timer = 0;
  Zone::RALLY_EXIT = false;
  RALLY_LAP = 1;
  RALLY_MIN = RALLY_MSEC = RALLY_SEC = RALLY_SEND_TIMER = RALLY_TIMER = 0;
  set_text(RALLY_LAP_TXT, "1");
  set_text(RALLY_TIME_TXT, "00:00:00");
  for (auto* lamp : {&COUNTER_1, &COUNTER_2, &COUNTER_3}) show(*lamp, false);
  vignette(false);
  vk::Time::set_time_scale(1);
}

void GAME_MANAGER::free_rally_step() {
  if (COUNTER_TIMER > 0) show(UI, false);
  if (countdown(RALLY_UI_GAME)) return;
  if (RALLY_CHECKPOINT) {
    show(DRIFT_SCREEN_FX, true);
    RALLY_CHECKPOINT = false;
  }
  if (RALLY_LAP == kRallyDone) rally_finish();
  if (!Zone::RALLY_EXIT || shown(RALLY_UI)) {
    show(RALLY_EXIT_UI, false);
    exit_timer = 0;
  } else {
    exit_timer += vk::Time::delta();
    if (exit_timer > 3) show(RALLY_EXIT_UI, true);
    if (exit_timer > 8) rally_off_track();
  }
  if (!shown(RALLY_UI)) rally_clock();
  if (vk::Time::frame_count() % 4 == 0) {
    set_text(RALLY_LAP_TXT, std::to_string(RALLY_LAP));
    set_text(RALLY_TIME_TXT, free_runs::time_text(RALLY_MIN, RALLY_SEC, RALLY_MSEC));
  }
}

// Two hundredths per frame in which the game clock moved, whatever the frame's length.
void GAME_MANAGER::rally_clock() {
  RALLY_TIMER += vk::Time::delta();
  if (RALLY_TIMER <= 0) return;
  RALLY_TIMER = 0;
  RALLY_MSEC += 2;
  if (RALLY_MSEC <= 99) return;
  RALLY_MSEC = 0;
  RALLY_SEC += 1;
  RALLY_SEND_TIMER += 1;
  if (RALLY_SEC > 59) {
    RALLY_SEC = 0;
    RALLY_MIN += 1;
  }
}

// Five laps done: the result is posted, and kept when strictly faster than the record.
void GAME_MANAGER::rally_finish() {
  hold_car();
  show(RALLY_UI_GAME, false);
  show(RALLY_EXIT_UI, false);
  run_screen(RALLY_UI);
  if (shown(RALLY_FINISH_UI)) return;
  Korsa::report_score(Korsa::game::leaderboard_best_rally, (long long)std::floor(RALLY_SEND_TIMER) * 1000);
  const float record = prefs::get_float("RALLY_REC");
  if (RALLY_SEND_TIMER < record || record == 0) {
    prefs::set_float("RALLY_BESTMIN", RALLY_MIN);
    prefs::set_float("RALLY_BESTSEC", RALLY_SEC);
    prefs::set_float("RALLY_BESTMSEC", RALLY_MSEC);
    prefs::set_float("RALLY_REC", RALLY_SEND_TIMER);
    prefs::save();
    load_rally_best();
  }
  set_text(RALLY_UI_BEST_SCORE2, free_runs::time_text(RALLY_BEST_MIN, RALLY_BEST_SEC, RALLY_BEST_MSEC));
  set_text(RALLY_UI_CURRENT_SCORE, free_runs::time_text(RALLY_MIN, RALLY_SEC, RALLY_MSEC));
  show(RALLY_FINISH_UI, true);
  if (Zone::RALLY_MISSION_ACCES == 1) Zone::RALLY_MISSION_ACCES = 2;
}

// Off the track for 8 s: the run ends without a result.
void GAME_MANAGER::rally_off_track() {
  hold_car();
  show(RALLY_UI_GAME, false);
  show(RALLY_EXIT_UI, false);
  run_screen(RALLY_UI);
  show(RALLY_FINISH2_UI, true);
  if (Zone::RALLY_MISSION_ACCES == 1) Zone::RALLY_MISSION_ACCES = 2;
}

void GAME_MANAGER::CLOSE_RALLY() {
  for (auto* o : {&RALLY_FINISH_UI, &RALLY_FINISH2_UI, &RALLY_MAIN_UI}) show(*o, false);
  Zone::IN_RALLY_GAME = Zone::IN_RALLY_ZONE = false;
  close_run(RALLY_UI, Zone::RALLY_MISSION_ACCES);
}

void GAME_MANAGER::SHOW_RALLY_RECORDS() {
  click();
  if (vk::GameServices* games = vk::services().games)
    games->show_leaderboard(Korsa::game::leaderboard_best_rally.value());
}

// ---- serialised fields of the free runs and the puzzle picture ----

void GAME_MANAGER::fields_free_runs(vk::FieldVisitor& v) {
  v("DRIFT_MAIN_UI", DRIFT_MAIN_UI);
  v("DRIFT_FINISH_UI", DRIFT_FINISH_UI);
  v("DRIFT_UI_GAME", DRIFT_UI_GAME);
  v("DRIFT_UI_RETURN", DRIFT_UI_RETURN);
  v("DRIFT_UI_LOWSPEED", DRIFT_UI_LOWSPEED);
  v("DRIFT_UI_BEST_SCORE", DRIFT_UI_BEST_SCORE);
  v("DRIFT_UI_CURRENT_SCORE", DRIFT_UI_CURRENT_SCORE);
  v("DRIFT_UI_BEST_SCORE2", DRIFT_UI_BEST_SCORE2);
  v("DRIFT_CURRENT_SCORE", DRIFT_CURRENT_SCORE);
  v("DRIFT_MAIN_SCORE", DRIFT_MAIN_SCORE);
  v("DRIFT_TIME_TXT", DRIFT_TIME_TXT);
  v("DRIFT_UI_SCORE_ADD", DRIFT_UI_SCORE_ADD);
  v("DRIFT_UI_SCORE_BURN", DRIFT_UI_SCORE_BURN);
  v("DRIFT_SCREEN_FX", DRIFT_SCREEN_FX);
  v("DRIFT_ADD_SND", DRIFT_ADD_SND);
  v("RALLY_MAIN_UI", RALLY_MAIN_UI);
  v("RALLY_FINISH_UI", RALLY_FINISH_UI);
  v("RALLY_FINISH2_UI", RALLY_FINISH2_UI);
  v("RALLY_UI_GAME", RALLY_UI_GAME);
  v("RALLY_EXIT_UI", RALLY_EXIT_UI);
  v("RALLY_UI_BEST_SCORE", RALLY_UI_BEST_SCORE);
  v("RALLY_UI_BEST_SCORE2", RALLY_UI_BEST_SCORE2);
  v("RALLY_UI_CURRENT_SCORE", RALLY_UI_CURRENT_SCORE);
  v("RALLY_LAP_TXT", RALLY_LAP_TXT);
  v("RALLY_TIME_TXT", RALLY_TIME_TXT);
  v("COUNTER_1", COUNTER_1);
  v("COUNTER_2", COUNTER_2);
  v("COUNTER_3", COUNTER_3);
  v("COUNTER_SND", COUNTER_SND);
  v("COUNTER_SND2", COUNTER_SND2);
  v("PUZZLE_FOUND", PUZZLE_FOUND);
  // The runs' state, readable by scripts.
  v("DRIFT_TIME_", DRIFT_TIME_);
  v("DRIFT_TT_", DRIFT_TT_);
  v("DRIFT_CURSCORE_", DRIFT_CURSCORE_);
  v("DRIFT_ALLSCORE_", DRIFT_ALLSCORE_);
  v("DRIFT_MULTIPLIER_", DRIFT_MULTIPLIER_);
  v("DRIFT_ADD_", DRIFT_ADD_);
  v("DRIFT_ADD_SCORE", DRIFT_ADD_SCORE);
  v("DRIFT_CRASHTIME_", DRIFT_CRASHTIME_);
  v("COUNTER_TIMER", COUNTER_TIMER);
  v("ice_timer", ice_timer);
  v("low_speed", low_speed);
  v("RALLY_MIN", RALLY_MIN);
  v("RALLY_SEC", RALLY_SEC);
  v("RALLY_MSEC", RALLY_MSEC);
  v("RALLY_SEND_TIMER", RALLY_SEND_TIMER);
  v("exit_timer", exit_timer);
}
