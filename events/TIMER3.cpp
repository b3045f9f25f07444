#include "events/TIMER3.h"

#include "events/EventLevels.h"
#include "events/TIMER.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "state/GAME_MANAGER_state.h"
#include "velkor/ids.h"

VK_REGISTER(TIMER3);

void TIMER3::on_create() { events::start_count_up_clock(race_start, timers, sec); }

void TIMER3::on_late_update() {
  if (engine().scene_index() == scenes::kDrag && GAME_MANAGER_state::start__race_timer > 3.5f)
    sec += vk::Time::delta();
  if (auto* text = get_component<vk::Text>()) text->text = events::clock_text(sec);
}
