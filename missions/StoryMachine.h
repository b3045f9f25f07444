#pragma once
// The story-mission machine all three maps share: offers a map's missions one after another, walks
// each through its stages by switching stage groups and message panels, and finishes it into the
// profile. A map's missions are data (StoryTable); the machine is written once.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "state/game.h"

namespace vk {
class Vignette;
class SpriteRenderer;
class Text;
}  // namespace vk

namespace story {

using Names = std::vector<const char*>;

// Clips of the manager; the two music stings play only with the radio off.
enum class Sound { Sms, Ok, Complete, Door, Music1, Music2, Molotov };
using Sounds = std::vector<Sound>;

// How a stage ends. Every form raises BUSY_NOW, shows the panel, clears the flag and switches the
// vignette on. Next: COMPLETE, the interface hidden, the mission still busy, the flash. Last:
// COMPLETE, MUSIC_1 and the flash. Quiet: MUSIC_1 only. Panel and Light are Next and Last without
// their sounds: such a stage lists its own.
enum class Form { Next, Last, Quiet, Panel, Light };

struct Stage {
  const char* watched;  // the stage group (or bar) that must be shown; null: `run` is watched
  Form form;
  Names hides;  // hidden besides the watched group
  Names shows;
  const char* panel;
  float alert = 0;                  // a police alert of this many seconds after the actions; 0: none
  Sounds sounds = {};               // played after the form's own
  std::vector<float*> resets = {};  // counters cleared after the step
  int* run = nullptr;               // a free-run link: done when it reads 3 (the run's screen closed), then 5
  bool stays = false;               // the watched group stays shown behind the panel
};

// What a finish handler adds to the common body.
struct Finish {
  Sounds first = {};  // played before it
  bool stops_title = false;
  std::pair<int*, int> sets = {nullptr, 0};  // another system's flag, set before it
  bool burns = false;                        // the burnt-look props take their burnt material
  float alert = 0;                           // a police alert after it
};

struct Mission {
  const char* ru;  // title line, Russian / English
  const char* en;
  const char* offer;   // offer panel
  const char* accept;  // accept handler and what it shows
  Names accept_shows;
  const char* finish;  // finish handler and what it hides, the final panel first
  Names finish_hides;
  bool door;  // the finish plays the car door
  Korsa::GameId achievement;
  std::vector<float*> offer_resets;  // counters the offer clears
  bool offer_clears_flag;            // the offer clears the completion flag
  std::vector<Stage> stages;
  Finish extra = {};
  float progress = 0;  // added to PROGRESS by the finish
};

// What a between-stages button does to the title line.
enum class Title { Stops, Keeps, HidesLine };

// A between-stages button: hides its panel (and groups), shows the next stage.
struct Continue {
  const char* handler;
  int mission;  // 1-based
  Names hides;
  Names shows;
  Sounds sounds;  // in order
  Title title = Title::Stops;
  bool clears_flag = false;
  float alert = 0;  // also restarts the offer timer first
  std::vector<float*> resets = {};
  std::pair<int*, int> sets = {nullptr, 0};  // another system's flag, set last
  bool keeps_screen = false;                 // the vignette and the driving interface stay as they are
};

// A progress counter that completes a stage: lo < value < hi while `stage` is shown (any stage
// when null); `reset` puts the counter back to 0 when it fires.
struct CounterCheck {
  float* counter;
  const char* stage;
  float lo, hi;
  bool reset;
};

struct StoryTable {
  int* complete;           // the map's completion flag
  const char* key_prefix;  // profile keys: prefix + mission number
  Names panels;            // object fields in declared order
  Names groups;
  std::vector<Mission> missions;
  std::vector<Continue> continues;
  std::vector<CounterCheck> checks;
  bool in_order = true;               // a mission is offered only once every earlier one is done
  bool free_runs_hold_timer = false;  // free-run zones and runs stop the offer timer too
  bool molotov = false;               // the manager has a MOLOTOV clip, its first field
};

// The six progress counters every manager resets at start-up.
std::vector<float*> counters();

// A field name built at start-up; it lives as long as the program, as the tables do.
const char* keep(std::string name);

class Machine : public vk::Component {
 public:
  float FF = 0;
  float ZADANINE_TIMER = 0;
  vk::Ref<vk::Vignette> EFFFECT1;
  vk::Ref<vk::GameObject> MISSION_COM_IMG, UI;
  vk::ClipRef MOLOTOV, SMS, OK, COMPLETE, CAR_DOOR, MUSIC_1, MUSIC_2;
  float ALPHA2 = 0;
  vk::Ref<vk::SpriteRenderer> FX;
  std::vector<int> ZAD;  // mission states: 0 not offered, 2 offered or running, 1 done
  float comp_time = 0;
  vk::Ref<vk::GameObject> MISSION_TEXT_OBJ;
  vk::Ref<vk::Text> MISSION_TEXT;

  void fields(vk::FieldVisitor& v) override;
  void on_start() override;
  void on_late_update() override;

  void accept(size_t mission);
  void next(size_t continue_index);
  void finish(size_t mission);

  // Binds every handler the table names to its mission or continue entry. Buttons call handlers
  // without arguments, so each entry gets its own member through a template index.
  template <class C>
  static void bind(vk::Handlers<C>& h, const StoryTable& t) {
    bind_each(h, t, std::make_index_sequence<kMaxEntries>{});
  }

 protected:
  explicit Machine(const StoryTable& table);

 private:
  static constexpr size_t kMaxEntries = 32;  // missions or continue buttons of one map
  template <size_t I>
  void accept_at() {
    accept(I);
  }
  template <size_t I>
  void finish_at() {
    finish(I);
  }
  template <size_t I>
  void next_at() {
    next(I);
  }
  template <class C, size_t... I>
  static void bind_each(vk::Handlers<C>& h, const StoryTable& t, std::index_sequence<I...>) {
    auto one = [&](auto index) {
      constexpr size_t i = decltype(index)::value;
      if (i < t.missions.size()) {
        h(t.missions[i].accept, static_cast<void (C::*)()>(&Machine::accept_at<i>));
        h(t.missions[i].finish, static_cast<void (C::*)()>(&Machine::finish_at<i>));
      }
      if (i < t.continues.size()) h(t.continues[i].handler, static_cast<void (C::*)()>(&Machine::next_at<i>));
    };
    (one(std::integral_constant<size_t, I>{}), ...);
  }

  vk::GameObject* obj(const char* name) const;
  void show(const char* name, bool on) const;
  void show_all(const Names& names, bool on) const;
  bool active(const char* name) const;
  void effect(bool on) const;
  const vk::ClipRef* clip(Sound s) const;
  void play(Sound s) const;
  void play(const Sounds& sounds) const;

  void flash();
  void completion_image();
  void counter_checks();
  bool may_offer(size_t n) const;
  void offer(size_t n);
  bool stage_due(const Stage& s) const;
  void stage_done(const Stage& s);
  void burn() const;
  void start_title(const Mission& m);
  void stop_title();
  vk::Routine title(std::string text);

  const StoryTable& t_;
  std::vector<std::string> zad_names_;
  Names object_names_;
  std::vector<vk::Ref<vk::GameObject>> objects_;
  vk::RoutineHandle title_;
};

// The police alert: with the police enabled, the player becomes wanted for t seconds.
void police_alert(float t);

}  // namespace story
