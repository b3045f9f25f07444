#include "events/RACING_MODE.h"

#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"
#include "state/GAME_MANAGER_state.h"

VK_REGISTER(RACING_MODE);
VK_REGISTER(RALLY_MODE);

namespace {
constexpr vk::Color kFlash{0, 255, 0, 0};  // invisible green
}

void RaceLevelStart::on_create() {
  alpha() = 0;
  if (FX) FX->color = kFlash;
  const size_t i = static_cast<size_t>(GAME_MANAGER_state::PARKOVKA_LEVEL_ID - 1);
  if (i < LEVELS.size() && LEVELS[i]) LEVELS[i]->set_active(true);
  if (i >= POSITIONS.size() || !POSITIONS[i]) return;
  vk::GameObject* marker = POSITIONS[i].get();
  if (PLAYER_CAR) {
    PLAYER_CAR->transform().set_local_position(marker->transform().local_position());
    PLAYER_CAR->transform().set_local_rotation(marker->transform().local_rotation());
  }
  if (auto* mesh = marker->get_component<vk::MeshRenderer>()) mesh->set_enabled(false);
}

void RaceLevelStart::fade(bool snap) {
  float& a = alpha();
  if (a <= 0) return;
  if (FX) FX->color = {0, 255, 0, a};
  a -= vk::Time::delta();
  if (snap && a < 0.1f) a = 0;
}
