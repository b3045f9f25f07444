#include "missions/StoryMachine.h"

#include <algorithm>
#include <cassert>
#include <deque>

#include "events/OneShot.h"
#include "missions/ATTENTION_TIMER.h"
#include "missions/WorldProps.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Vignette.h"
#include "platform/ui/Text.h"
#include "profile/Prefs.h"
#include "state/BILLLBOARDS_state.h"
#include "state/GAME_MANAGER_state.h"
#include "state/MENU_MANAGER_state.h"
#include "state/MINIGAME_ZONE_state.h"
#include "state/MISSION_MANAGER_state.h"
#include "state/POLICE_CONTROL_state.h"
#include "state/RADIO_MANAGER_state.h"
#include "vehicle/ACCESORIES.h"

namespace story {

namespace {
using Busy = MISSION_MANAGER_state;

constexpr float kOfferAfter = 150;  // offer timer, grows 1.1 per second of free driving
constexpr float kTimerRate = 1.1f;
constexpr long kCheckEvery = 100;  // frames between counter checks and mission rules
constexpr float kCompletionShown = 4;
constexpr double kTitleSeconds = 10;
constexpr int kRunClosed = 3;  // a free-run link: the run's screen was closed
constexpr int kRunTaken = 5;   // the manager has taken the step

bool free_run_on() {
  using Zone = MINIGAME_ZONE_state;
  return Zone::IN_DRIFT_GAME || Zone::IN_RALLY_GAME || Zone::IN_DRIFT_ZONE || Zone::IN_RALLY_ZONE;
}

// What each form adds: its sounds, whether the interface is hidden (and the mission kept busy), the flash.
struct FormRule {
  Sounds sounds;
  bool hides_ui, flash;
};

const FormRule& rule(Form f) {
  static const FormRule rules[] = {{{Sound::Complete}, true, true},
                                   {{Sound::Complete, Sound::Music1}, false, true},
                                   {{Sound::Music1}, false, false},
                                   {{}, true, true},
                                   {{}, false, true}};
  return rules[static_cast<int>(f)];
}

void set(const std::pair<int*, int>& s) {
  if (s.first) *s.first = s.second;
}
}  // namespace

const char* keep(std::string name) {
  static std::deque<std::string> names;
  return names.emplace_back(std::move(name)).c_str();
}

std::vector<float*> counters() {
  return {&BILLLBOARDS_state::billboard, &ACCESORIES::boxes,   &ACCESORIES1::boxes2,
          &ACCESORIES2_state::boxes3,    &ACCESORIES3::boxes3, &ATTENTION_TIMER::attention_timer};
}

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
  if (t_.molotov) v("MOLOTOV", MOLOTOV);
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

// The clip of a sound; the music stings only with the radio off.
const vk::ClipRef* Machine::clip(Sound s) const {
  const bool radio_off = RADIO_MANAGER_state::RADIO_ == 0;
  switch (s) {
    case Sound::Sms:
      return &SMS;
    case Sound::Ok:
      return &OK;
    case Sound::Complete:
      return &COMPLETE;
    case Sound::Door:
      return &CAR_DOOR;
    case Sound::Music1:
      return radio_off ? &MUSIC_1 : nullptr;
    case Sound::Music2:
      return radio_off ? &MUSIC_2 : nullptr;
    case Sound::Molotov:
      return &MOLOTOV;
  }
  return nullptr;
}

void Machine::play(Sound s) const {
  if (const vk::ClipRef* c = clip(s)) events::play_at_camera(*c);
}

void Machine::play(const Sounds& sounds) const {
  for (Sound s : sounds) play(s);
}

void Machine::on_start() {
  ZADANINE_TIMER = 0;
  for (float* c : counters()) *c = 0;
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
      GAME_MANAGER_state::CHASE == 0 && !(t_.free_runs_hold_timer && free_run_on()))
    ZADANINE_TIMER += vk::Time::delta() * kTimerRate;
  if (vk::Time::frame_count() % kCheckEvery != 0) return;
  counter_checks();
  for (size_t n = 0; n < t_.missions.size(); ++n) {
    if (may_offer(n)) offer(n);
    for (const Stage& s : t_.missions[n].stages)
      if (stage_due(s)) stage_done(s);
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
  if (ZAD[n] != 0) return false;
  if (t_.in_order && !std::all_of(ZAD.begin(), ZAD.begin() + long(n), [](int z) { return z == 1; }))
    return false;
  return vk::Time::time_scale() > 0 && ZADANINE_TIMER > kOfferAfter && UI && UI->active_in_hierarchy() &&
         !active(t_.missions[n].offer);
}

void Machine::offer(size_t n) {
  const Mission& m = t_.missions[n];
  effect(true);
  if (UI) UI->set_active(false);
  play(Sound::Sms);
  show(m.offer, true);
  Busy::BUSY_NOW = 1;
  ZAD[n] = 2;
  if (m.offer_clears_flag) *t_.complete = 0;
  for (float* c : m.offer_resets) *c = 0;
}

bool Machine::stage_due(const Stage& s) const {
  if (*t_.complete != 1) return false;
  return s.run ? *s.run == kRunClosed : active(s.watched);
}

void Machine::stage_done(const Stage& s) {
  const FormRule& f = rule(s.form);
  Busy::BUSY_NOW = 1;
  play(f.sounds);
  play(s.sounds);
  if (s.watched && !s.stays) show(s.watched, false);
  show_all(s.hides, false);
  show_all(s.shows, true);
  show(s.panel, true);
  if (f.hides_ui) {
    if (UI) UI->set_active(false);
    Busy::BUSY = 1;
  }
  *t_.complete = 0;
  if (f.flash) ALPHA2 = 1;
  effect(true);
  for (float* c : s.resets) *c = 0;
  if (s.run) *s.run = kRunTaken;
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
  play(Sound::Ok);
  start_title(m);
}

void Machine::next(size_t k) {
  const Continue& c = t_.continues[k];
  if (c.alert > 0) ZADANINE_TIMER = 0;
  if (c.title == Title::Stops) stop_title();
  if (c.title == Title::HidesLine && MISSION_TEXT_OBJ) MISSION_TEXT_OBJ->set_active(false);
  Busy::BUSY_NOW = 0;
  Busy::BUSY = 1;
  if (!c.keeps_screen) {
    effect(false);
    if (UI) UI->set_active(true);
  }
  show_all(c.hides, false);
  show_all(c.shows, true);
  if (c.clears_flag) *t_.complete = 0;
  for (float* r : c.resets) *r = 0;
  play(c.sounds);
  if (c.alert > 0) police_alert(c.alert);
  set(c.sets);
}

void Machine::finish(size_t n) {
  const Mission& m = t_.missions[n];
  play(m.extra.first);
  if (m.extra.stops_title) stop_title();
  set(m.extra.sets);
  if (m.extra.burns) burn();
  if (m.door) play(Sound::Door);
  Busy::BUSY_NOW = 0;
  Busy::BUSY = 0;
  effect(false);
  if (UI) UI->set_active(true);
  show_all(m.finish_hides, false);
  play(Sound::Ok);
  comp_time = kCompletionShown;
  ZAD[n] = 1;
  prefs::set_int(std::string(t_.key_prefix) + std::to_string(n + 1), 1);
  ZADANINE_TIMER = 0;
  FF = prefs::get_float("PROGRESS") + m.progress;
  prefs::set_float("PROGRESS", FF);
  FF = 0;
  prefs::save();
  Korsa::report(m.achievement);
  if (m.extra.alert > 0) police_alert(m.extra.alert);
}

// Every burnt-look prop of the scene, so the whole map looks as it will on the next visit.
void Machine::burn() const {
  for (BURB_MAZAFAKA* p : engine().find_components<BURB_MAZAFAKA>()) p->BURN();
  for (BURB_MAZAFAKA1* p : engine().find_components<BURB_MAZAFAKA1>()) p->BURN();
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
