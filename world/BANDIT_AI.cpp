#include "world/BANDIT_AI.h"

#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "world/camera_distance.h"
#include "state/BANDIT_UI_state.h"
#include "vehicle/RovakCarControllerV2.h"

VK_REGISTER(BANDIT_AI);
VK_REGISTER(BANDIT_AI1);

void BANDIT_AI::fields(vk::FieldVisitor& v) {
  v("BANDIT_UI_", BANDIT_UI_);
  v("CAR", CAR);
  v("END_UI", END_UI);
  v("ZAD_UI", ZAD_UI);
  v("DIST", DIST);
}

namespace {
bool shown(const vk::Ref<vk::GameObject>& o) { return o && o->active_in_hierarchy(); }

// Near: the meter grows up to its cap; far: it drains (and may end a little below 0). True when
// this drain took it under 0.01.
bool share(bool near, float fill_seconds) {
  float& fill = BANDIT_UI_state::fill;
  if (near) {
    if (fill < BANDIT_AI::kCap) fill += vk::Time::delta() / fill_seconds;
  } else if (fill > 0) {
    fill -= vk::Time::delta() / BANDIT_AI::kDrainSeconds;
    return fill < 0.01f;
  }
  return false;
}
}  // namespace

float BANDIT_AI::measure() const { return CAR ? vk::distance(CAR->transform().position(), transform().position()) : DIST; }

void BANDIT_AI::on_enable() { DIST = measure(); }

void BANDIT_AI::on_update() {
  if (shown(ZAD_UI)) game_object().set_active(false);
  if (shown(END_UI))
    if (auto* car = get_component<RovakCarControllerV2>()) car->handbrakeInput = car->brakeInput = 11111;
  if (vk::Time::frame_count() % 15 == 0) DIST = measure();
  const bool near = DIST < kReach && !shown(ZAD_UI);
  if (near && BANDIT_UI_) BANDIT_UI_->set_active(true);
  if (share(near, kFillSeconds) && BANDIT_UI_) BANDIT_UI_->set_active(false);
}

float BANDIT_AI1::measure() const { return camera_distance(transform(), DIST); }

void BANDIT_AI1::on_update() {
  if (vk::Time::frame_count() % 15 == 0) DIST = measure();
  share(DIST < kReach, kFillSeconds);
}
