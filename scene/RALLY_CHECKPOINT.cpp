#include "scene/RALLY_CHECKPOINT.h"

#include "events/EventKit.h"
#include "events/OneShot.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "state/GAME_MANAGER_state.h"

VK_REGISTER(RALLY_CHECKPOINT);

namespace {
constexpr int kFinishId = 4;  // RALLY_ID_ once the four ordinary gates of a lap are passed
}  // namespace

void RALLY_CHECKPOINT::fields(vk::FieldVisitor& v) {
  v("ID", ID);
  v("IS_FINISH", IS_FINISH);
  v("FX", FX);
  v("SND", SND);
}

void RALLY_CHECKPOINT::open(bool on) {
  if (auto* trigger = get_component<vk::Collider>()) trigger->set_enabled(on);
  if (FX) FX->set_active(on);
}

void RALLY_CHECKPOINT::on_enable() { open(!IS_FINISH); }

void RALLY_CHECKPOINT::on_update() {
  const int next = GAME_MANAGER_state::RALLY_ID_;
  if (IS_FINISH) {
    if (next == kFinishId) open(true);
  } else if (vk::Time::frame_count() % 15 == 0) {
    open(ID == next);
  }
}

// The trigger closes on the first of the car's colliders, so the others entering in the same
// step find it closed.
void RALLY_CHECKPOINT::on_trigger_enter(vk::Collider& other) {
  auto* trigger = get_component<vk::Collider>();
  if (!events::is_player(other) || !trigger || !trigger->enabled()) return;
  events::play_at_camera(SND);
  open(false);
  if (!IS_FINISH) {
    GAME_MANAGER_state::RALLY_CHECKPOINT = true;
    GAME_MANAGER_state::RALLY_ID_ += 1;
  } else if (GAME_MANAGER_state::RALLY_ID_ == kFinishId) {
    GAME_MANAGER_state::RALLY_ID_ = 0;
    GAME_MANAGER_state::RALLY_LAP += 1;
  }
}
