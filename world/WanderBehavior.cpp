#include "world/WanderBehavior.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Animation.h"
#include "platform/render/Terrain.h"
#include "state/LOCATION_MANAGER_state.h"
#include "state/RovakCarControllerV2_state.h"
#include "velkor/ids.h"
#include "world/ANIMAL_CONTROL.h"

VK_REGISTER(WanderBehavior);

void WanderBehavior::fields(vk::FieldVisitor& v) {
  v("wanderRadius", wanderRadius);
  v("wanderPauseTimeMin", wanderPauseTimeMin);
  v("wanderPauseTimeMax", wanderPauseTimeMax);
  v("speed", speed);
  v("wanderWalkAnimation", wanderWalkAnimation);
  v("wanderIdleAnimationList", wanderIdleAnimationList);
  v("DEATH_ANIM", DEATH_ANIM);
  v("SND", SND);
  v("basePosition", basePosition);
  v("currentDestination", currentDestination);
  v("currentState", currentState);
  v("pauseTimeout", pauseTimeout);
}

void WanderBehavior::on_start() {
  basePosition = transform().position();
  choose_destination();
  currentState = WanderingState::Moving;
  if (auto* anim = get_component<vk::Animation>()) anim->play(wanderWalkAnimation);
}

void WanderBehavior::choose_destination() {
  const vk::Vec2 p = vk::Random::inside_unit_circle() * wanderRadius;
  currentDestination = basePosition + vk::Vec3{p.x, 0, p.y};
  currentDestination.y = transform().position().y;
}

// The terrain of the map in play, found once per scene: a search walks every component.
void WanderBehavior::to_ground() {
  static vk::Ref<vk::Terrain> terrain;
  if (!terrain) terrain = engine().find_component<vk::Terrain>();
  if (!terrain) return;
  vk::Vec3 p = transform().position();
  p.y = terrain->sample_height(p) - (LOCATION_MANAGER_state::CURRENT_MAP == 2 ? kThirdMapDrop : 0);
  transform().set_position(p);
}

void WanderBehavior::on_late_update() {
  if (vk::Time::frame_count() % 40 == 0) to_ground();
  auto* anim = get_component<vk::Animation>();
  if (currentState == WanderingState::Moving) {
    const vk::Vec3 here = transform().position();
    currentDestination.y = here.y;
    const vk::Vec3 to = currentDestination - here;
    if (to.sqr_length() > 1e-6f) transform().set_rotation(vk::Quat::look_rotation(to));
    transform().translate(transform().forward() * (speed * vk::Time::delta()), true);
    if (vk::distance(transform().position(), currentDestination) < 0.1f) {
      pauseTimeout = vk::Random::range(wanderPauseTimeMin, wanderPauseTimeMax);
      currentState = WanderingState::Pausing;
      if (anim && !wanderIdleAnimationList.empty())
        anim->cross_fade(wanderIdleAnimationList[size_t(vk::Random::range(0, int(wanderIdleAnimationList.size())))], kFade);
    }
  } else {
    pauseTimeout -= vk::Time::delta();
    if (pauseTimeout <= 0) {
      choose_destination();
      currentState = WanderingState::Moving;
      if (anim) anim->cross_fade(wanderWalkAnimation, kFade);
    }
  }
}

void WanderBehavior::on_trigger_enter(vk::Collider& other) {
  if (other.game_object().tag != tags::kPlayerCollider || RovakCarControllerV2_state::my_speed <= kKillSpeed) return;
  if (!SND.empty()) vk::AudioSource::play_clip_at_point(SND.name, transform().position());
  if (auto* cc = get_component<vk::CharacterController>()) cc->set_enabled(false);
  if (auto* anim = get_component<vk::Animation>()) anim->cross_fade(DEATH_ANIM, kFade);
  if (auto* cull = get_component<ANIMAL_CONTROL>()) cull->set_enabled(false);
  set_enabled(false);
  if (auto* box = get_component<vk::BoxCollider>()) box->set_enabled(false);
}
