/*
 * Registers the listener and looks up the active one, giving null without an engine.
 */
#include "platform/audio/AudioListener.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace vk {

VK_REGISTER(AudioListener);

AudioListener* AudioListener::active() {
  return Engine::exists() ? Engine::current().find_component<AudioListener>() : nullptr;
}

}  // namespace vk
