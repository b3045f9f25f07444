/*
 * An empty clip plays nothing; without a main camera the sound is placed at a default Vec3
 * instead.
 */
#include "events/OneShot.h"

#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"

namespace events {

void play_at_camera(const vk::ClipRef& clip) {
  if (clip.empty()) return;
  vk::Camera* camera = vk::Camera::main();
  const vk::Vec3 at = camera ? camera->transform().position() : vk::Vec3{};
  vk::AudioSource::play_clip_at_point(clip.name, at);
}

}  // namespace events
