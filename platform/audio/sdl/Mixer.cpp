/*
 * Turns the set of playing sources into stereo float samples. update() builds a fresh map of
 * voices from the sources and the listener, merges it with the running one under the device lock
 * and swaps it in; mix() then reads those voices, advances them and adds them up. The two run on
 * different threads when a device is open, so voices_ is what they share. Voices point into the
 * sample cache, which has to outlive them.
 */
#include "platform/audio/sdl/Mixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/sdl/Synth.h"
#include "platform/core/AssetDb.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace vk::sdl {
namespace {

constexpr double kResync = 0.12;     // seconds of disagreement with the game before the mixer jumps
constexpr float kRamp = 1.0f / 256;  // per-sample gain step: no clicks when volumes change

// Gain of a source at a distance: full within min_distance, then falling as min/d (the usual
// logarithmic roll-off) until max_distance.
float attenuation(float d, float min_d, float max_d) {
  // The floor keeps the division meaningful when min_distance is zero. With min 2 and max 20, a
  // source at 10 gets 2/10 = 0.2, and beyond 20 it stays at 2/20 = 0.1.
  min_d = std::max(min_d, 0.01f);
  if (d <= min_d) return 1;
  return min_d / std::min(d, std::max(max_d, min_d));
}

}  // namespace

Mixer::Mixer(Engine& engine, bool open_device) : engine_(engine) {
  AudioService& audio = engine.service<AudioService>();
  // Filling the cache here means that playing a catalogue clip later costs only a lookup.
  for (const auto& [name, desc] : engine.assets().section(AssetKind::Clip))
    if (const AudioClip* c = audio.clip(name)) samples(c);
  if (!open_device) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::warn(std::string("no sound: ") + SDL_GetError());
    return;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &Mixer::callback;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) {
    log::warn(std::string("no sound: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

Mixer::~Mixer() {
  if (!device_) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Makes the samples on first use and keeps them. Map nodes stay put when others are inserted, so
// the pointers held by voices remain valid as the cache grows.
const std::vector<float>* Mixer::samples(const AudioClip* clip) {
  if (!clip) return nullptr;
  auto it = clips_.find(clip);
  if (it == clips_.end()) it = clips_.emplace(clip, synthesise(*clip, kRate)).first;
  return &it->second;
}

void Mixer::update() {
  AudioListener* listener = AudioListener::active();
  // A pause or a missing listener only sets the target gains to zero: the voices are still listed
  // below and keep their positions.
  float master = listener && !AudioListener::pause ? std::clamp(AudioListener::volume, 0.0f, 1.0f) : 0.0f;
  Vec3 ear = listener ? listener->transform().position() : Vec3{};
  Vec3 right = listener ? listener->transform().right() : Vec3::right();

  std::map<Key, Voice> next;
  auto add = [&](const AudioSource& s, int slot, const AudioClip* clip, float time, float volume, bool loop) {
    const std::vector<float>* data = samples(clip);
    if (!data || volume <= 0) return;
    float gain = volume * master, pan = 0;
    if (s.spatial_blend > 0) {
      Vec3 to = s.transform().position() - ear;
      float blend = std::clamp(s.spatial_blend, 0.0f, 1.0f);
      gain *= lerp(1.0f, attenuation(to.length(), s.min_distance, s.max_distance), blend);
      pan = dot(to.normalized(), right) * blend;
    }
    // Equal power across the two speakers.
    float angle = (pan + 1) * kPi * 0.25f;
    Voice v;
    v.samples = data;
    v.position = time;
    v.pitch = std::clamp(s.pitch, 0.0f, 3.0f);
    // The factor is the square root of two, so a centred sound keeps its gain: cos(pi/4) * 1.41421
    // = 1 on both sides.
    v.left = gain * std::cos(angle) * 1.41421f;
    v.right = gain * std::sin(angle) * 1.41421f;
    v.loop = loop;
    next[{&s, slot}] = v;
  };
  if (auto* audio = engine_.find_service<AudioService>())
    for (AudioSource* s : audio->sources()) {
      if (s->mute || !s->is_active_and_enabled()) continue;
      if (s->is_playing()) add(*s, 0, s->playing_clip(), s->time(), s->volume, s->loop);
      int slot = 1;
      for (const OneShot& o : s->one_shots()) add(*s, slot++, o.clip, o.time, s->volume * o.volume, false);
    }

  // Sources are read before the lock, so the callback waits only for the merge and the swap.
  if (device_) SDL_LockAudioDevice(device_);
  for (auto& [key, v] : next) {
    auto old = voices_.find(key);
    // A new voice, or another clip under the same key, starts at its own time and ramps up from
    // zero gain.
    if (old == voices_.end() || old->second.samples != v.samples) continue;
    const Voice& o = old->second;
    double length = double(v.samples->size()) / kRate;
    double apart = std::fabs(o.position - v.position);
    // Distance around the loop: in a 2 s clip, 1.95 and 0.05 are 0.1 apart, not 1.9, so wrapping
    // causes no jump.
    if (v.loop) apart = std::min(apart, length - apart);
    // Close enough: keep the mixer's own position, which runs smoothly between frames.
    if (apart < kResync) v.position = o.position;
    v.gain_left = o.gain_left;
    v.gain_right = o.gain_right;
  }
  voices_ = std::move(next);
  if (device_) SDL_UnlockAudioDevice(device_);
}

void Mixer::mix(float* out, int frames) {
  std::fill(out, out + size_t(frames) * 2, 0.0f);
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    const std::vector<float>& s = *v.samples;
    // Position counts in samples and may be fractional; a pitch of 2 skips every second sample, a
    // pitch of 0 holds still.
    double pos = v.position * kRate, step = v.pitch;
    double n = double(s.size());
    bool ended = false;
    for (int i = 0; i < frames; ++i) {
      if (pos >= n) {
        if (!v.loop) {
          ended = true;
          break;
        }
        pos = std::fmod(pos, n);
      }
      size_t a = size_t(pos);
      // The neighbour to interpolate towards: past the last sample it is the first one in a loop,
      // otherwise the last one again.
      size_t b = a + 1 < s.size() ? a + 1 : (v.loop ? 0 : a);
      float f = float(pos - double(a));
      float x = s[a] + (s[b] - s[a]) * f;
      // Going from 0 to 1 takes 256 samples, about 5 ms at 48000 per second.
      v.gain_left += std::clamp(v.left - v.gain_left, -kRamp, kRamp);
      v.gain_right += std::clamp(v.right - v.gain_right, -kRamp, kRamp);
      out[2 * i] += x * v.gain_left;
      out[2 * i + 1] += x * v.gain_right;
      pos += step;
    }
    v.position = pos / kRate;
    it = ended ? voices_.erase(it) : std::next(it);
  }
  for (int i = 0; i < frames * 2; ++i) out[i] = std::tanh(out[i]);  // soft limit when many voices add up
}

void Mixer::callback(void* self, std::uint8_t* stream, int bytes) {
  static_cast<Mixer*>(self)->mix(reinterpret_cast<float*>(stream), bytes / int(sizeof(float) * 2));
}

}  // namespace vk::sdl
