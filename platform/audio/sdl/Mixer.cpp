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
  for (const auto& [name, desc] : engine.assets().section(AssetKind::Clip))
    if (const AudioClip* c = audio.clip(name); c && c->synth != "song") samples(c);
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

const std::vector<float>* Mixer::samples(const AudioClip* clip) {
  // Songs are minutes long: composed while they play, never held whole.
  if (!clip || clip->synth == "song") return nullptr;
  auto it = clips_.find(clip);
  if (it == clips_.end()) it = clips_.emplace(clip, synthesise(*clip, kRate)).first;
  return &it->second;
}

void Mixer::update() {
  AudioListener* listener = AudioListener::active();
  float master = listener && !AudioListener::pause ? std::clamp(AudioListener::volume, 0.0f, 1.0f) : 0.0f;
  Vec3 ear = listener ? listener->transform().position() : Vec3{};
  Vec3 right = listener ? listener->transform().right() : Vec3::right();

  std::map<Key, Voice> next;
  std::map<const void*, Composed> songs;
  auto add = [&](const AudioSource& s, int slot, const AudioClip* clip, float time, float volume, bool loop,
                 std::shared_ptr<SampleRing> feed = nullptr) {
    const std::vector<float>* data = feed ? nullptr : samples(clip);
    if (!feed && clip && clip->synth == "song" && slot == 0) {
      feed = song_feed(&s, clip, time);
      songs.insert(songs_.extract(&s));
    }
    if ((!data && !feed) || volume <= 0) return;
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
    v.left = gain * std::cos(angle) * 1.41421f;
    v.right = gain * std::sin(angle) * 1.41421f;
    v.loop = loop;
    v.feed = std::move(feed);
    next[{&s, slot}] = v;
  };
  if (auto* audio = engine_.find_service<AudioService>())
    for (AudioSource* s : audio->sources()) {
      if (s->mute || !s->is_active_and_enabled()) continue;
      if (s->is_playing()) add(*s, 0, s->playing_clip(), s->time(), s->volume, s->loop);
      if (s->feed()) add(*s, -1, nullptr, 0, s->volume, false, s->feed());
      int slot = 1;
      for (const OneShot& o : s->one_shots()) add(*s, slot++, o.clip, o.time, s->volume * o.volume, false);
    }

  if (device_) SDL_LockAudioDevice(device_);
  for (auto& [key, v] : next) {
    auto old = voices_.find(key);
    if (old == voices_.end() || old->second.samples != v.samples || old->second.feed != v.feed) continue;
    const Voice& o = old->second;
    v.gain_left = o.gain_left;
    v.gain_right = o.gain_right;
    if (v.feed) continue;  // a feed has no position of its own
    double length = double(v.samples->size()) / kRate;
    double apart = std::fabs(o.position - v.position);
    if (v.loop) apart = std::min(apart, length - apart);
    // Close enough: keep the mixer's own position, which runs smoothly between frames.
    if (apart < kResync) v.position = o.position;
  }
  voices_ = std::move(next);
  std::erase_if(readers_, [&](const auto& r) {
    return std::none_of(voices_.begin(), voices_.end(), [&](const auto& v) { return v.second.feed.get() == r.first; });
  });
  // Songs no longer heard stop composing once the callback no longer reads them.
  std::swap(songs_, songs);
  if (device_) SDL_UnlockAudioDevice(device_);
}

std::shared_ptr<SampleRing> Mixer::song_feed(const void* source, const AudioClip* clip, float time) {
  auto it = songs_.find(source);
  // A new clip, or the game moved the position back (a replay): compose from there.
  if (it == songs_.end() || it->second.clip != clip || time + 0.05f < it->second.time) {
    Composed song{clip, time, std::make_unique<SongStream>(*clip, time, kRate)};
    it = songs_.insert_or_assign(source, std::move(song)).first;
  }
  it->second.time = time;
  it->second.stream->pump();
  return it->second.stream->ring();
}

void Mixer::pull(SampleRing& ring, float* out, int frames) {
  Reader& r = readers_[&ring];
  double step = double(ring.rate()) / kRate;
  size_t have = r.frames.size() / 2;
  size_t want = size_t(r.position + step * frames) + 2;
  if (have < want) {
    r.frames.resize(want * 2);
    have += ring.read(r.frames.data() + have * 2, want - have);
    r.frames.resize(have * 2);
  }
  for (int i = 0; i < frames; ++i) {
    size_t a = size_t(r.position);
    if (a + 1 >= have) {  // ran dry: silence until more arrives
      out[2 * i] = out[2 * i + 1] = 0;
      continue;
    }
    float f = float(r.position - double(a));
    for (int c = 0; c < 2; ++c) out[2 * i + c] = r.frames[a * 2 + c] + (r.frames[(a + 1) * 2 + c] - r.frames[a * 2 + c]) * f;
    r.position += step;
  }
  size_t passed = std::min(size_t(r.position), have);
  r.frames.erase(r.frames.begin(), r.frames.begin() + std::ptrdiff_t(passed * 2));
  r.position -= double(passed);
}

void Mixer::mix(float* out, int frames) {
  std::fill(out, out + size_t(frames) * 2, 0.0f);
  // Every ring once, whatever number of sources hears it.
  std::map<const SampleRing*, size_t> pulled;
  for (auto& [key, v] : voices_)
    if (v.feed && !pulled.contains(v.feed.get())) {
      size_t at = pulled.size() * size_t(frames) * 2;
      pulled[v.feed.get()] = at;
      scratch_.resize(at + size_t(frames) * 2);
      pull(*v.feed, scratch_.data() + at, frames);
    }
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    if (v.feed) {
      const float* in = scratch_.data() + pulled[v.feed.get()];
      for (int i = 0; i < frames; ++i) {
        v.gain_left += std::clamp(v.left - v.gain_left, -kRamp, kRamp);
        v.gain_right += std::clamp(v.right - v.gain_right, -kRamp, kRamp);
        out[2 * i] += in[2 * i] * v.gain_left;
        out[2 * i + 1] += in[2 * i + 1] * v.gain_right;
      }
      ++it;
      continue;
    }
    const std::vector<float>& s = *v.samples;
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
      size_t b = a + 1 < s.size() ? a + 1 : (v.loop ? 0 : a);
      float f = float(pos - double(a));
      float x = s[a] + (s[b] - s[a]) * f;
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
