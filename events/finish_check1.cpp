#include "events/finish_check1.h"

#include "events/EventKit.h"
#include "events/OneShot.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "state/ACCESORIES2_state.h"
#include "state/LOCATION_MANAGER_state.h"
#include "state/MISSION_MANAGER2_state.h"
#include "state/MISSION_MANAGER3_state.h"
#include "state/MISSION_MANAGER_state.h"
#include "state/RovakCarControllerV2_state.h"

VK_REGISTER(finish_check1);
VK_REGISTER(finish_check3);
VK_REGISTER(finish_check5);
VK_REGISTER(finish_check6);

namespace {
constexpr int kWinterMap = 2;
}  // namespace

void MissionStopZone::on_trigger_stay(vk::Collider& other) {
  if (!events::is_player(other) || (needs_stop_ && RovakCarControllerV2_state::my_speed >= 1)) return;
  reached();
}

void finish_check1::reached() {
  if (MISSION_MANAGER_state::ZADANIE_COMPLETE != 0) return;
  MISSION_MANAGER_state::ZADANIE_COMPLETE = 1;
  for (vk::GameObject* cog : engine().find_all_with_tag("COG")) engine().destroy(cog);
}

void finish_check3::reached() {
  if (used_) return;
  used_ = true;
  ACCESORIES2_state::boxes3 += 0.25f;
  events::play_at_camera(SND);
  if (OBJ) OBJ->set_active(true);
  engine().destroy(&game_object());
}

void MapStageStop::reached() {
  int& stage_done = LOCATION_MANAGER_state::CURRENT_MAP == kWinterMap
                        ? MISSION_MANAGER3_state::ZADANIE_COMPLETE
                        : MISSION_MANAGER2_state::ZADANIE_COMPLETE;
  stage_done = 1;
}
