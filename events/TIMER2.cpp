#include "events/TIMER2.h"

#include "events/DRIFT_SCORES.h"
#include "events/EventLevels.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "state/GAME_MANAGER_state.h"
#include "state/RovakCarControllerV2_state.h"
#include "velkor/ids.h"

VK_REGISTER(TIMER2);

using GM = GAME_MANAGER_state;

void TIMER2::on_start() {
  timers = 0;
  sec = 9999;  // no run before the first move
  GM::PARKOVKA_FINISH = GM::RACING_FINISH = GM::DRIFT_FALIED = GM::DRIFT_FINISH = 0;
}

void TIMER2::on_late_update() {
  if (sec == 0 && GM::DRIFT_FINISH == 0 && GM::DRIFT_FALIED == 0) time_out();
  if (engine().scene_index() != scenes::kChampionship && timers == 1 && GM::PARKOVKA_FINISH == 0 &&
      GM::PARKOVKA_FALIED == 0 && GM::DRIFT_FALIED == 0)
    sec -= vk::Time::delta();
  if (sec < 1) sec = 0;
  if (auto* text = get_component<vk::Text>()) text->text = events::clock_text(sec);
  if (RovakCarControllerV2_state::my_speed > 1 && timers == 0) {
    sec = static_cast<float>(SEC_ID + 1);
    timers = 1;
  }
}

// The best place whose target the total reaches; below third place the run failed.
void TIMER2::time_out() {
  const float total = DRIFT_SCORES::TOTAL_score;
  // Later lines overwrite earlier ones, which needs targets that rise towards first place: with
  // 2000, 4000 and 6000, a total of 5000 sets 3, then 2, and stays there.
  if (total >= GM::PARKOVKA_3_TIME_) GM::DRIFT_FINISH = 3;
  if (total >= GM::PARKOVKA_2_TIME_) GM::DRIFT_FINISH = 2;
  if (total >= GM::PARKOVKA_1_TIME_) GM::DRIFT_FINISH = 1;
  if (total < GM::PARKOVKA_3_TIME_) GM::DRIFT_FALIED = 1;
}
