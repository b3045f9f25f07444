#include "vehicle/LOOK_AT2.h"

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "vehicle/RovakCarControllerV2.h"

VK_REGISTER(LOOK_AT2);

void LOOK_AT2::on_start() {
  for (auto* c : engine().find_components<RovakCarControllerV2>())
    if (!c->AIController) PLAYER = &c->game_object();
  if (!PLAYER) {
    set_enabled(false);
    return;
  }
  posCam = PLAYER->transform().position() - transform().position();
  transform().set_euler_angles({0, float(vk::Random::range(0, 360)), 0});
  if (BASE) BASE->set_active(false);
}

void LOOK_AT2::on_update() {
  if (!PLAYER) return;
  // Distance and direction are refreshed every 100th frame only, so the turn may aim at a slightly
  // old position.
  if (vk::Time::frame_count() % 100 == 0) {
    distance = vk::distance(transform().position(), PLAYER->transform().position());
    if (BASE) BASE->set_active(distance < 250);
    if (distance < 110) {
      posCam = PLAYER->transform().position() - transform().position();
      // Dropping the height keeps the watcher upright as it turns.
      posCam.y = 0;
    }
  }
  // A near-zero vector gives look_rotation no direction to use.
  if (distance >= 110 || posCam.sqr_length() < 1e-6f) return;
  const vk::Quat want = vk::Quat::look_rotation(-posCam);
  transform().set_rotation(
      vk::slerp(transform().rotation(), want, std::min(1.0f, turnSpeed * vk::Time::delta())));
}
