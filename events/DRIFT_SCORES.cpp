#include "events/DRIFT_SCORES.h"

#include <cmath>

#include "events/EventKit.h"
#include "events/OneShot.h"
#include "events/TIMER2.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "state/GAME_MANAGER_state.h"
#include "state/Texts.h"
#include "state/RovakCarControllerV2_state.h"

VK_REGISTER(DRIFT_SCORES);

namespace {

constexpr vk::Color kGreen{0, 255, 0, 1};  // out-of-range green, as the badges were tuned
constexpr vk::Color kRed{255, 0, 0, 1};

int whole(float x) { return static_cast<int>(std::floor(x)); }

void show(const vk::Ref<vk::GameObject>& o, bool on) {
  if (o) o->set_active(on);
}

void tint(const vk::Ref<vk::Image>& img, vk::Color c) {
  if (img) img->color = c;
}

}  // namespace

void DRIFT_SCORES::fields(vk::FieldVisitor& v) {
  v("TT", TT);
  v("TT2", TT2);
  v("SCORE_MULTIPLIER", SCORE_MULTIPLIER);
  v("SCORE_MULTI", SCORE_MULTI);
  v("CRASH_TIME", CRASH_TIME);
  v("FX", FX);
  v("LOW_SPEED", LOW_SPEED);
  v("TIEMR", TIEMR);
  v("SND", SND);
  v("TOTAL_TEXT", TOTAL_TEXT);
  v("TOTAL_TEXT2", TOTAL_TEXT2);
  v("TOTAL_IMG", TOTAL_IMG);
  v("CRASH_IAMGE", CRASH_IAMGE);
}

void DRIFT_SCORES::on_create() {
  tint(FX, {0, 255, 0, 0});
  show(TIEMR, false);
  // Statics outlive the scene, so the last run's points have to be cleared here.
  score = TOTAL_score = ALPHA = 0;
  SCORE_MULTIPLIER = 0;
  SCORE_MULTI = 0;
  TT = 0;
}

void DRIFT_SCORES::on_late_update() {
  const float dt = vk::Time::delta();
  const bool free_drift = GAME_MANAGER_state::DRIFT_FREE == 1;
  if (free_drift) TIMER2::sec = 99;  // free drift never runs out
  flash(dt);
  if (!free_drift && RovakCarControllerV2_state::my_speed > 1) show(TIEMR, true);
  time_out();
  slow_slide_warning(dt);
  displays();
  crash();
  banking(dt);
  crash_hold(dt);
  multiplier(dt);
  scoring(dt);
}

void DRIFT_SCORES::flash(float dt) {
  if (ALPHA <= 0) return;
  tint(FX, {0, 255, 0, ALPHA});
  ALPHA -= dt;
  if (ALPHA < 0.1f) {
    ALPHA = 0;
    tint(FX, {0, 255, 0, 0});
  }
}

// The chain still open when the clock runs out counts, once.
void DRIFT_SCORES::time_out() {
  // TIMER2 sets sec to 0 late in one update and judges the total at the start of its next, so the
  // chain is banked in time whichever component updates first.
  if (banked_at_time_out_ || TIMER2::sec >= 1) return;
  banked_at_time_out_ = true;
  TOTAL_score += whole(score);
  score = 0;
}

void DRIFT_SCORES::slow_slide_warning(float dt) {
  // Two separate limits keep the warning from flickering: it appears above 2.5 s and goes only
  // below 0.1 s.
  if (TT2 < 0.1f) show(LOW_SPEED, false);
  if (TT2 > 2.5f) show(LOW_SPEED, true);
  if (vk::Time::time_scale() == 0) show(LOW_SPEED, false);
  if (DRIFTING == 2)
    TT2 = std::min(TT2 + dt, 3.0f);
  else if (TT2 > 0)
    TT2 -= 3 * dt;
}

void DRIFT_SCORES::displays() {
  const std::string total = std::to_string(whole(TOTAL_score));
  if (TOTAL_TEXT) TOTAL_TEXT->text = total;
  if (TOTAL_TEXT2)
    TOTAL_TEXT2->text = texts::get("drift_total", {total});
  if (auto* chain = get_component<vk::Text>()) {
    chain->text = std::to_string(whole(score));
    if (SCORE_MULTI >= 2) chain->text += " x" + std::to_string(SCORE_MULTI);
  }
}

// A crash loses the open chain and holds scoring off for 3 s.
void DRIFT_SCORES::crash() {
  if (CRASH != 1) return;
  CRASH_TIME = 3;
  CRASH = 0;
  // A negative value makes banking skip this frame; crash_hold then sets it to 0.
  TT = -1;
  score = 0;
}

void DRIFT_SCORES::banking(float dt) {
  if (TT <= 0 || DRIFTING != 0) return;
  if (TT < 0.3f) {
    // The green tint doubles as the mark that the chain is already banked, so the sound does not
    // repeat while TT falls from 0.3 to 0.1.
    if (!(TOTAL_IMG && TOTAL_IMG->color == kGreen)) events::play_at_camera(SND);
    TOTAL_score += whole(score);
    tint(TOTAL_IMG, kGreen);
    score = 0;
  }
  TT -= dt;
  if (TT < 0.1f) {
    tint(TOTAL_IMG, vk::Color::white());
    TT = 0;
  }
}

void DRIFT_SCORES::crash_hold(float dt) {
  if (CRASH_TIME > 0) {
    TT = 0;
    tint(TOTAL_IMG, vk::Color::white());
    tint(CRASH_IAMGE, kRed);
    CRASH_TIME -= dt;
  } else {
    tint(CRASH_IAMGE, vk::Color::white());
  }
}

void DRIFT_SCORES::multiplier(float dt) {
  // From 0, 4 s of drifting reach 2 and 6 s reach 3, which then drains in 0.75 s. A slow skid
  // (DRIFTING 2) leaves the value as it is.
  SCORE_MULTI = SCORE_MULTIPLIER > 1 ? whole(SCORE_MULTIPLIER) : 0;
  if (DRIFTING == 0 && SCORE_MULTIPLIER > 0) SCORE_MULTIPLIER -= 4 * dt;
}

void DRIFT_SCORES::scoring(float dt) {
  if (DRIFTING != 1 || CRASH_TIME >= 0.1f) return;
  SCORE_MULTIPLIER += 0.5f * dt;
  if (TT == 0) TT = 3;  // a new chain with 3 s of grace
  float m = 1;
  if (SCORE_MULTI >= 2) {
    SCORE_MULTI = whole(SCORE_MULTIPLIER);
    m = static_cast<float>(SCORE_MULTI);
  }
  score += dt * RovakCarControllerV2_state::my_speed * 0.5f * m;
}
