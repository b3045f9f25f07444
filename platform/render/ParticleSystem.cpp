#include "platform/render/ParticleSystem.h"

#include "platform/core/Registry.h"

namespace vk {

VK_REGISTER(ParticleSystem);

void ParticleSystem::fields(FieldVisitor& v) {
  v("play_on_awake", play_on_awake);
  v("looping", looping);
  v("duration", duration);
  v("emission_rate", emission_rate);
  v("start_speed", start_speed);
  v("start_size", start_size);
  v("start_lifetime", start_lifetime);
  v("start_color", start_color);
  v("gravity", gravity);
  v("max_particles", max_particles);
  v("shape_radius", shape_radius);
  v("stretch", stretch);
  v("material", material);
}

void ParticleSystem::on_enable() {
  if (play_on_awake) play();
}

void ParticleSystem::play() {
  // on_enable comes through here too, so a hidden emitter stays as it was.
  if (!is_active_and_enabled()) return;
  playing_ = true;
  paused_ = false;
}

void ParticleSystem::stop() { playing_ = paused_ = false; }

void ParticleSystem::pause() {
  if (playing_) paused_ = true;
}

}  // namespace vk
