/*
 * Sounds the horn by enabling the object's AudioSource, if it has one.
 */
#include "vehicle/SIGNAL.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"

VK_REGISTER(SIGNAL);

void SIGNAL::horn(bool on) {
  if (auto* s = get_component<vk::AudioSource>()) s->set_enabled(on);
}
