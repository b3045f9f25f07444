#pragma once
// Samples of a clip description, made once at start-up: no sound files ship with the game.
#include <vector>

#include "platform/audio/AudioClip.h"

namespace vk::sdl {

// Mono samples in -1..1 at rate per second, clip.length seconds long. Looping kinds (engine,
// music) end where they begin, so a loop has no click.
std::vector<float> synthesise(const AudioClip& clip, int rate);

}  // namespace vk::sdl
