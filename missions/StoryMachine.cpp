#include "missions/StoryMachine.h"

#include <algorithm>
#include <cassert>

#include "events/OneShot.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Vignette.h"
#include "platform/ui/Text.h"
#include "profile/Prefs.h"
#include "state/BOOST_BUTTON_state.h"
#include "state/GAME_MANAGER_state.h"
#include "state/MENU_MANAGER_state.h"
#include "state/MISSION_MANAGER_state.h"
#include "state/POLICE_CONTROL_state.h"
#include "state/RADIO_MANAGER_state.h"

namespace story {

namespace {
using Busy = MISSION_MANAGER_state;

constexpr float kOfferAfter = 150;  // offer timer, grows 1.1 per second of free driving
constexpr float kTimerRate = 1.1f;
constexpr long kCheckEvery = 100;  // frames between counter checks and mission rules
constexpr float kCompletionShown = 4;
constexpr double kTitleSeconds = 10;
}  // namespace

void police_alert(float t) {
  if (GAME_MANAGER_state::POLICE_LOAD != 1) return;
  POLICE_CONTROL_state::WANTED = 1;
  POLICE_CONTROL_state::wanted_timer = t;
}

Machine::Machine(const StoryTable& table) : t_(table) {
  assert(t_.missions.size() <= kMaxEntries && t_.continues.size() <= kMaxEntries);
  ZAD.assign(t_.missions.size(), 0);
  for (size_t i = 0; i < t_.missions.size(); ++i) zad_names_.push_back("ZAD_" + std::to_string(i + 1));
  object_names_ = t_.panels;
  object_names_.insert(object_names_.end(), t_.groups.begin(), t_.groups.end());
  objects_.resize(object_names_.size());
}

void Machine::fields(vk::FieldVisitor& v) {
  v("FF", FF);
  v("ZADANINE_TIMER", ZADANINE_TIMER);
  v("EFFFECT1", EFFFECT1);
  v("MISSION_COM_IMG", MISSION_COM_IMG);
  const size_t panels = t_.panels.size();
  for (size_t i = 0; i < panels; ++i) v(object_names_[i], objects_[i]);
  v("UI", UI);
  v("SMS", SMS);
  v("OK", OK);
  v("COMPLETE", COMPLETE);
  v("CAR_DOOR", CAR_DOOR);
  v("MUSIC_1", MUSIC_1);
  v("MUSIC_2", MUSIC_2);
  for (size_t i = panels; i < objects_.size(); ++i) v(object_names_[i], objects_[i]);
  v("ALPHA2", ALPHA2);
  v("FX", FX);
  for (size_t i = 0; i < ZAD.size(); ++i) v(zad_names_[i].c_str(), ZAD[i]);
  v("comp_time", comp_time);
  v("MISSION_TEXT_OBJ", MISSION_TEXT_OBJ);
  v("MISSION_TEXT", MISSION_TEXT);
}

vk::GameObject* Machine::obj(const char* name) const {
  for (size_t i = 0; i < object_names_.size(); ++i)
    if (std::string_view(object_names_[i]) == name) return objects_[i].get();
  return nullptr;
}

void Machine::show(const char* name, bool on) const {
  if (vk::GameObject* o = obj(name)) o->set_active(on);
}

void Machine::show_all(const Names& names, bool on) const {
  for (const char* n : names) show(n, on);
}

bool Machine::active(const char* name) const {
  const vk::GameObject* o = obj(name);
  return o && o->active_in_hierarchy();
}

void Machine::effect(bool on) const {
  if (EFFFECT1) EFFFECT1->set_enabled(on);
}

void Machine::play(const vk::ClipRef& clip) const { events::play_at_camera(clip); }

void Machine::music(const vk::ClipRef& clip) const {
  if (RADIO_MANAGER_state::RADIO_ == 0) play(clip);
}

void Machine::on_start() {
  ZADANINE_TIMER = 0;
  for (float* c : t_.startup_resets) *c = 0;
  for (size_t i = 0; i < ZAD.size(); ++i)
    ZAD[i] = prefs::get_int(std::string(t_.key_prefix) + std::to_string(i + 1));
  *t_.complete = 0;
  ALPHA2 = 0;
  Busy::BUSY = Busy::BUSY_NOW = 0;
}

void Machine::on_late_update() {
  flash();
  completion_image();
  if (Busy::BUSY == 0 && Busy::BUSY_NOW == 0 && POLICE_CONTROL_state::WANTED == 0 &&
      GAME_MANAGER_state::CHASE == 0)
    ZADANINE_TIMER += vk::Time::delta() * kTimerRate;
  if (vk::Time::frame_count() % kCheckEvery != 0) return;
  counter_checks();
  for (size_t n = 0; n < t_.missions.size(); ++n) {
    if (may_offer(n)) offer(n);
    for (const Stage& s : t_.missions[n].stages)
      if (*t_.complete == 1 && active(s.watched)) stage_done(s);
  }
}

void Machine::flash() {
  if (ALPHA2 <= 0) return;
  if (FX) FX->color = vk::Color{255, 255, 255, ALPHA2};
  ALPHA2 -= vk::Time::delta();
  if (ALPHA2 < 0.1f) {
    if (FX) FX->color.a = 0;
    ALPHA2 = 0;
  }
}

void Machine::completion_image() {
  if (comp_time <= 0) return;
  if (MISSION_COM_IMG) MISSION_COM_IMG->set_active(true);
  comp_time -= vk::Time::delta();
  if (comp_time < 0.1f) {
    if (MISSION_COM_IMG) MISSION_COM_IMG->set_active(false);
    comp_time = 0;
  }
}

void Machine::counter_checks() {
  for (const CounterCheck& c : t_.checks) {
    if (*t_.complete != 0) return;
    if (*c.counter > c.lo && *c.counter < c.hi && (!c.stage || active(c.stage))) {
      if (c.reset) *c.counter = 0;
      *t_.complete = 1;
    }
  }
}

bool Machine::may_offer(size_t n) const {
  if (ZAD[n] != 0 || !std::all_of(ZAD.begin(), ZAD.begin() + long(n), [](int z) { return z == 1; }))
    return false;
  return vk::Time::time_scale() > 0 && ZADANINE_TIMER > kOfferAfter && UI && UI->active_in_hierarchy() &&
         !active(t_.missions[n].offer);
}

void Machine::offer(size_t n) {
  const Mission& m = t_.missions[n];
  effect(true);
  if (UI) UI->set_active(false);
  play(SMS);
  show(m.offer, true);
  Busy::BUSY_NOW = 1;
  ZAD[n] = 2;
  if (m.offer_clears_flag) *t_.complete = 0;
  for (float* c : m.offer_resets) *c = 0;
}

void Machine::stage_done(const Stage& s) {
  Busy::BUSY_NOW = 1;
  play(COMPLETE);
  if (s.form == Form::Last) music(MUSIC_1);
  show_all(s.hides.empty() ? Names{s.watched} : s.hides, false);
  show_all(s.shows, true);
  show(s.panel, true);
  if (s.form == Form::Next) {
    if (UI) UI->set_active(false);
    Busy::BUSY = 1;
  }
  *t_.complete = 0;
  ALPHA2 = 1;
  effect(true);
  if (s.alert > 0) police_alert(s.alert);
}

void Machine::accept(size_t n) {
  const Mission& m = t_.missions[n];
  ZADANINE_TIMER = 0;
  show(m.offer, false);
  Busy::BUSY_NOW = 0;
  Busy::BUSY = 1;
  effect(false);
  if (UI) UI->set_active(true);
  show_all(m.accept_shows, true);
  play(OK);
  start_title(m);
}

void Machine::next(size_t k) {
  const Continue& c = t_.continues[k];
  if (c.alert > 0) ZADANINE_TIMER = 0;
  if (c.stops_title) stop_title();
  Busy::BUSY_NOW = 0;
  Busy::BUSY = 1;
  effect(false);
  if (UI) UI->set_active(true);
  show_all(c.hides, false);
  show_all(c.shows, true);
  if (c.clears_flag) *t_.complete = 0;
  for (Sound s : c.sounds) {
    if (s == Sound::Music2) music(MUSIC_2);
    if (s == Sound::Door) play(CAR_DOOR);
    if (s == Sound::Ok) play(OK);
  }
  if (c.alert > 0) police_alert(c.alert);
}

void Machine::finish(size_t n) {
  const Mission& m = t_.missions[n];
  if (m.extra == FinishExtra::Music1First) music(MUSIC_1);
  if (m.extra == FinishExtra::StopTitle) stop_title();
  if (m.extra == FinishExtra::BoostButton) BOOST_BUTTON_state::CHECK_REALTIME = 1;
  if (m.door) play(CAR_DOOR);
  Busy::BUSY_NOW = 0;
  Busy::BUSY = 0;
  effect(false);
  if (UI) UI->set_active(true);
  show_all(m.finish_hides, false);
  play(OK);
  comp_time = kCompletionShown;
  ZAD[n] = 1;
  prefs::set_int(std::string(t_.key_prefix) + std::to_string(n + 1), 1);
  ZADANINE_TIMER = 0;
  FF = prefs::get_float("PROGRESS") + (n == 0 ? t_.first_progress : t_.progress);
  prefs::set_float("PROGRESS", FF);
  FF = 0;
  prefs::save();
  Korsa::report(m.achievement);
}

void Machine::start_title(const Mission& m) {
  stop_title();
  title_ = start_routine(title(MENU_MANAGER_state::LANGUNAGE == 1 ? m.ru : m.en));
}

void Machine::stop_title() {
  title_.stop();
  if (MISSION_TEXT_OBJ) MISSION_TEXT_OBJ->set_active(false);
}

vk::Routine Machine::title(std::string text) {
  if (MISSION_TEXT) MISSION_TEXT->text = text;
  if (MISSION_TEXT_OBJ) MISSION_TEXT_OBJ->set_active(true);
  co_await vk::wait_seconds(kTitleSeconds);
  if (MISSION_TEXT_OBJ) MISSION_TEXT_OBJ->set_active(false);
}

}  // namespace story
