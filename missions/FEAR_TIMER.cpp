#include "missions/FEAR_TIMER.h"

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "state/MISSION_MANAGER_state.h"
#include "state/RovakCarControllerV2_state.h"

VK_REGISTER(FEAR_TIMER);

void FEAR_TIMER::on_late_update() {
  if (TIMER > 0.99f && MISSION_MANAGER_state::ZADANIE_COMPLETE == 0) {
    TIMER = 1;
    MISSION_MANAGER_state::ZADANIE_COMPLETE = 1;
    vk::log::event("COMPLETE");
  }
  const float dt = vk::Time::delta();
  if (RovakCarControllerV2_state::my_speed > 100)
    TIMER += dt / 30;
  else if (TIMER > 0)
    TIMER -= dt / 80;  // the last step may leave it a little below 0, where it stays
  if (auto* image = get_component<vk::Image>()) image->fill_amount = TIMER;
}
