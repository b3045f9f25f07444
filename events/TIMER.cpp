#include "events/TIMER.h"

#include "events/EventLevels.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "state/GAME_MANAGER_state.h"
#include "state/RovakCarControllerV2_state.h"
#include "velkor/ids.h"

VK_REGISTER(TIMER);

namespace events {

void start_count_up_clock(int& race_start, int& timers, float& sec) {
  race_start = 0;
  timers = 0;
  sec = 0;
  GAME_MANAGER_state::PARKOVKA_FINISH = 0;
  GAME_MANAGER_state::RACING_FINISH = 0;
}

}  // namespace events

void TIMER::on_create() { events::start_count_up_clock(race_start, timers, sec); }

void TIMER::on_late_update() {
  using GM = GAME_MANAGER_state;
  const int scene = engine().scene_index();
  const bool counted_down = GM::start__race_timer > 3.5f;
  const bool race = scene == scenes::kChampionship || scene == scenes::kRally;
  if (race && race_start == 1 && counted_down) sec += vk::Time::delta();
  if (scene != scenes::kChampionship && counted_down && timers == 1 && GM::PARKOVKA_FINISH == 0 &&
      GM::PARKOVKA_FALIED == 0)
    sec += vk::Time::delta();
  if (auto* text = get_component<vk::Text>()) text->text = events::clock_text(sec);
  // The rally clock is started by the car controller on the same condition.
  if (RovakCarControllerV2_state::my_speed > 1 && timers == 0) {
    if (scene == scenes::kChampionship && counted_down) race_start = 1;
    if (scene == scenes::kParking) timers = 1;
  }
}
