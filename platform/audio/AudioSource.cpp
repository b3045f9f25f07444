#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioService.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"

namespace vk {

VK_REGISTER(AudioSource);

void AudioSource::fields(FieldVisitor& v) {
  v("clip", clip);
  v("volume", volume);
  v("pitch", pitch);
  v("loop", loop);
  v("play_on_awake", play_on_awake);
  v("mute", mute);
  v("spatial_blend", spatial_blend);
  v("min_distance", min_distance);
  v("max_distance", max_distance);
}

void AudioSource::on_enable() {
  AudioService::get().track(*this);
  if (play_on_awake) play();
}

void AudioSource::on_disable() {
  stop();
  one_shots_.clear();
  // Uses find_service with a null test, not get(), so hiding also works when the service is
  // absent.
  if (auto* s = engine().find_service<AudioService>()) s->untrack(*this);
}

void AudioSource::play() {
  if (!is_active_and_enabled()) return;
  const AudioClip* c = AudioService::get().clip(clip.name);
  if (!c) return;
  log::event("sound " + clip.name);
  playing_clip_ = c;
  playing_ = true;
  paused_ = false;
  time_ = 0;
}

void AudioSource::stop() {
  playing_ = paused_ = false;
  time_ = 0;
}

void AudioSource::pause() {
  if (playing_) paused_ = true;
}

void AudioSource::unpause() { paused_ = false; }

void AudioSource::set_time(float seconds) {
  float length = playing_clip_ ? playing_clip_->length : 0;
  // Clamped to the clip last started, not the assigned one; before any play() the position stays
  // 0.
  time_ = std::clamp(seconds, 0.0f, length);
}

float AudioSource::clip_length() const {
  const AudioClip* c = clip.empty() || !Engine::exists() ? nullptr : AudioService::get().clip(clip.name);
  return c ? c->length : 0;
}

void AudioSource::play_one_shot(std::string_view clip_name, float volume_scale) {
  if (!is_active_and_enabled()) return;
  if (const AudioClip* c = AudioService::get().clip(clip_name)) {
    log::event("sound " + std::string(clip_name));
    one_shots_.push_back(OneShot{c, volume_scale, 0});
  }
}

void AudioSource::advance(float seconds) {
  // One-shots share this step, so the source's pitch bends them too.
  float step = seconds * std::clamp(pitch, 0.0f, 3.0f);
  if (playing_ && !paused_) {
    time_ += step;
    float length = playing_clip_->length;
    if (time_ >= length) {
      // With length 2, position 1.9 and step 0.25 the sum is 2.15: a loop goes on at 0.15, other
      // clips stop at 0. The catalogue admits only lengths above 0, so fmod has a valid divisor.
      if (loop)
        time_ = std::fmod(time_, length);
      else
        stop();
    }
  }
  // Outside the paused test: pause() holds the main clip only.
  for (OneShot& s : one_shots_) s.time += step;
  std::erase_if(one_shots_, [](const OneShot& s) { return s.time >= s.clip->length; });
}

AudioSource* AudioSource::play_clip_at_point(std::string_view clip_name, Vec3 position, float volume) {
  Engine& e = Engine::current();
  // Checked before the object is created, so an unknown name leaves no empty object behind.
  if (!AudioService::get().clip(clip_name)) return nullptr;
  GameObject* o = e.create_object("One shot audio");
  o->transform().set_position(position);
  auto* s = o->add_component<AudioSource>();
  s->clip.name = clip_name;
  s->volume = volume;
  s->spatial_blend = 1;
  s->remove_object_when_done();
  s->play();
  return s;
}

}  // namespace vk
