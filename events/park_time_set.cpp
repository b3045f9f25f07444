#include "events/park_time_set.h"

#include "events/TIMER2.h"
#include "platform/core/Registry.h"
#include "platform/ui/Text.h"
#include "state/GAME_MANAGER_state.h"

VK_REGISTER(park_time_set);
VK_REGISTER(race_set_time);
VK_REGISTER(drift_set_time);
VK_REGISTER(drag_set_time);
VK_REGISTER(RALLY_SET_TIME);

void LevelThresholds::on_create() {
  const int level = GAME_MANAGER_state::PARKOVKA_LEVEL_ID;
  if (auto t = events::thresholds(event_, level)) {
    PARKOVKA_1_TIME = t->t1;
    PARKOVKA_2_TIME = t->t2;
    PARKOVKA_3_TIME = t->t3;
    if (event_ == events::Event::Drift) TIMER2::SEC_ID = events::drift_time_limit(level);
  }
  GAME_MANAGER_state::PARKOVKA_1_TIME_ = PARKOVKA_1_TIME;
  GAME_MANAGER_state::PARKOVKA_2_TIME_ = PARKOVKA_2_TIME;
  GAME_MANAGER_state::PARKOVKA_3_TIME_ = PARKOVKA_3_TIME;
  const std::string& name = game_object().name;
  const int shown = name == "1"   ? PARKOVKA_1_TIME
                    : name == "2" ? PARKOVKA_2_TIME
                    : name == "3" ? PARKOVKA_3_TIME
                                  : -1;
  if (auto* text = get_component<vk::Text>(); text && shown >= 0) text->text = std::to_string(shown);
}
