/*
 * Picks a clip at random on each enable and plays it through the object's own audio source.
 */
#include "events/TRACK_SELECT.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"

void TRACK_SELECT::on_enable() {
  auto* source = get_component<vk::AudioSource>();
  if (!source || CLIPS.empty()) {
    vk::log::warn(game_object().path() + ": TRACK_SELECT needs an audio source and at least one clip");
    return;
  }
  // The upper bound must be exclusive: three clips allow indexes 0 to 2.
  source->clip = CLIPS[vk::Random::range(0, static_cast<int>(CLIPS.size()))];
  source->play();
}

VK_REGISTER(TRACK_SELECT);
