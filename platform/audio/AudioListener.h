#pragma once
// The ears of the scene, usually on the main camera. Its class-wide volume scales everything
// heard; pause freezes every source where it is. A disabled or hidden listener hears nothing,
// but sources keep playing.
#include "platform/core/Component.h"

namespace vk {

class AudioListener : public Component {
  VK_COMPONENT(AudioListener)
  static inline float volume = 1;  // 0..1
  static inline bool pause = false;

  static constexpr bool kUnique = true;
  static void statics(FieldVisitor& v) {
    v("volume", volume);
    v("pause", pause);
  }
  // The first shown, enabled listener; null: silence.
  static AudioListener* active();
};

}  // namespace vk
