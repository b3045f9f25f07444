#include "audio/LAND_SND.h"

#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "state/RovakCarControllerV2_state.h"

VK_REGISTER(LAND_SND);

vk::AudioSource* LAND_SND::source() { return get_component<vk::AudioSource>(); }

void LAND_SND::on_start() {
  if (auto* s = source()) s->volume = 0;
}

void LAND_SND::on_update() {
  vk::AudioSource* s = source();
  if (DELAY > 0) {
    DELAY -= vk::Time::delta();
    if (DELAY < 0.1f) {
      RovakCarControllerV2_state::in_air = 0;
      DELAY = 0;
      if (s) s->volume = 1;
    }
  }
  if (RovakCarControllerV2_state::in_air == 2 && DELAY == 0) {
    if (s && !SND.empty()) {
      s->clip = SND[size_t(vk::Random::range(0, int(SND.size())))];
      s->play();
    }
    DELAY = 1;
  }
}
