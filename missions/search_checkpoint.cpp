#include "missions/search_checkpoint.h"

#include "events/EventKit.h"
#include "events/OneShot.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "state/RovakCarControllerV2_state.h"
#include "vehicle/ACCESORIES.h"

VK_REGISTER(search_checkpoint);
VK_REGISTER(search_checkpoint1);

void SearchPoint::on_trigger_stay(vk::Collider& other) {
  if (h != 0 || !events::is_player(other) || !(RovakCarControllerV2_state::my_speed < 1)) return;
  ACCESORIES::boxes += step_;
  events::play_at_camera(SND);
  h = 1;
  engine().destroy(&game_object());
}
