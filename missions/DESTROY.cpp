#include "missions/DESTROY.h"

#include "events/EventKit.h"
#include "events/OneShot.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animation.h"
#include "state/BILLLBOARDS_state.h"
#include "state/RovakCarControllerV2_state.h"
#include "vehicle/ACCESORIES.h"

VK_REGISTER(DESTROY_1);
VK_REGISTER(DESTROY_2);
VK_REGISTER(DESTROY_3);
VK_REGISTER(DESTROY_4);
VK_REGISTER(DESTROY_5);
VK_REGISTER(DESTROY_6);
VK_REGISTER(DESTROY_LIGHT);
VK_REGISTER(DESTROY_CPW);

namespace {
constexpr float kMass = 20;
constexpr float kPush = 100;
constexpr float kMinKmh = 10;
constexpr double kSettleAfter = 80;  // game seconds a fallen prop simulates
constexpr float kDeathFade = 0.2f;   // s
}  // namespace

bool LooseProp::struck(vk::Collider& other, float min_kmh) const {
  return h == 0 && events::is_player(other) &&
         (min_kmh < 0 || RovakCarControllerV2_state::my_speed > min_kmh);
}

vk::Rigidbody& LooseProp::make_loose(bool extrapolate, float first_up) {
  vk::Rigidbody* body = game_object().get_component<vk::Rigidbody>();
  if (!body) body = game_object().add_component<vk::Rigidbody>();
  if (first_up > 0) body->add_force({0, first_up, 0});
  body->mass = kMass;
  body->interpolation =
      extrapolate ? vk::RigidbodyInterpolation::Extrapolate : vk::RigidbodyInterpolation::Interpolate;
  body->collision_detection = vk::CollisionDetectionMode::Discrete;
  return *body;
}

void LooseProp::push(vk::Rigidbody& body) {
  for (vk::Vec3 d : {vk::Vec3{0, 1, 0}, vk::Vec3{0, 0, 1}, vk::Vec3{1, 0, 0}, vk::Vec3{-1, 0, 0}})
    body.add_force(d * kPush);
}

void LooseProp::release_later(vk::Rigidbody& body) { start_routine(release(&body)); }

vk::Routine LooseProp::release(vk::Rigidbody* body) {
  co_await vk::wait_seconds(kSettleAfter);
  if (vk::Rigidbody* b = game_object().get_component<vk::Rigidbody>(); b == body) engine().destroy(b);
}

void DESTROY_1::on_trigger_enter(vk::Collider& other) {
  if (!struck(other, kMinKmh)) return;
  h = 1;
  push(make_loose(true));
  set_enabled(false);
}

void DESTROY_1::on_collision(const vk::Collision& c) {
  if (!c.game_object || c.game_object->tag != "TRAFFIC") return;
  h = 1;
  make_loose(true);
  set_enabled(false);
}

void DESTROY_2::on_trigger_enter(vk::Collider& other) {
  if (!struck(other, kMinKmh)) return;
  h = 1;
  vk::Rigidbody& body = make_loose(false, 10);
  push(body);
  release_later(body);
  set_enabled(false);
}

void DESTROY_3::on_trigger_enter(vk::Collider& other) {
  if (!struck(other, -1)) return;
  h = 1;
  if (OBJ) engine().destroy(OBJ.get());
  BILLLBOARDS_state::billboard += 0.05f;
  ACCESORIES::boxes += 0.1f;
  release_later(make_loose(false, kPush));
  set_enabled(false);
}

void DESTROY_LIGHT::on_trigger_enter(vk::Collider& other) {
  if (!struck(other, kMinKmh)) return;
  if (LIGHT) engine().destroy(LIGHT.get());
  vk::Rigidbody& body = make_loose(true);
  push(body);
  release_later(body);
  set_enabled(false);
  h = 1;
}

void PickUpProp::on_trigger_enter(vk::Collider& other) {
  if (!struck(other, -1)) return;
  h = 1;
  counter() += 0.1f;
  events::play_at_camera(SND);
  engine().destroy(&game_object());
}

float& DESTROY_4::counter() { return ACCESORIES::boxes; }
float& DESTROY_5::counter() { return ACCESORIES1::boxes2; }
float& DESTROY_6::counter() { return ACCESORIES3::boxes3; }

void DESTROY_CPW::on_trigger_enter(vk::Collider& other) {
  if (!struck(other, kMinKmh)) return;
  events::play_at_camera(SND);
  if (auto* a = game_object().get_component<vk::Animation>()) a->cross_fade(DEATH, kDeathFade);
  if (auto* voice = game_object().get_component<vk::AudioSource>()) voice->set_enabled(false);
  if (auto* box = game_object().get_component<vk::BoxCollider>()) {
    box->set_enabled(false);
    box->is_trigger = false;
  }
  set_enabled(false);
  h = 1;
}
