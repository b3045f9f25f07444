#pragma once
// Plays the engine's audio sources on the SDL audio device. Every frame update() takes a picture
// of what plays (clip, position, pitch, loop, volume after distance to the listener and its pan);
// the device's callback mixes from that picture between frames, following each source's play
// position and jumping only when the game moved it (set_time, a new play).
//
// Feeds (a radio stream, a song being composed) play from their rings instead: each ring is read
// once per mix however many sources hear it, resampled to the device's rate.
//
// Without an audio device the mixer stays silent and the game runs on.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/SampleRing.h"
#include "platform/audio/Song.h"

#include "platform/core/Math.h"

namespace vk {
class Engine;
struct AudioClip;
}  // namespace vk

namespace vk::sdl {

class Mixer {
 public:
  static constexpr int kRate = 48000;

  // Synthesises every clip of the catalogue and opens the default device (tests mix by hand
  // without one).
  explicit Mixer(Engine& engine, bool open_device = true);
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  void update();
  bool has_device() const { return device_ != 0; }

  struct Voice {
    const std::vector<float>* samples = nullptr;
    double position = 0;  // seconds into the clip, as the mixer plays it
    float pitch = 1;
    float left = 0, right = 0;            // gains wanted
    float gain_left = 0, gain_right = 0;  // gains now, ramping to the wanted ones
    bool loop = false;
    std::shared_ptr<SampleRing> feed;  // instead of samples
  };
  // The voices of the last picture, keyed by source and slot (0 the clip, 1.. its one-shots).
  using Key = std::pair<const void*, int>;
  // Mixes frames stereo samples into out (interleaved), moving every voice on.
  void mix(float* out, int frames);

 private:
  const std::vector<float>* samples(const AudioClip* clip);
  // The feed of the song a source plays, composed from its play position; null for other clips.
  std::shared_ptr<SampleRing> song_feed(const void* source, const AudioClip* clip, float time);
  // Reads frames of a ring at the device's rate into out (stereo), silence where it runs dry.
  void pull(SampleRing& ring, float* out, int frames);
  static void callback(void* self, std::uint8_t* stream, int bytes);

  Engine& engine_;
  std::uint32_t device_ = 0;
  std::map<const AudioClip*, std::vector<float>> clips_;
  std::map<Key, Voice> voices_;  // guarded by the device lock
  struct Composed {
    const AudioClip* clip;
    float time;  // play position last seen
    std::unique_ptr<SongStream> stream;
  };
  std::map<const void*, Composed> songs_;  // by source
  struct Reader {
    std::vector<float> frames;  // read from the ring, not yet passed
    double position = 0;        // fractional frame into them
  };
  std::map<const SampleRing*, Reader> readers_;  // guarded by the device lock
  std::vector<float> scratch_;
};

}  // namespace vk::sdl
