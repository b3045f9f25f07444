#pragma once
// Our own music, composed while it plays: a track is a pure function of its genre, seed and the
// time, so it can start anywhere and costs no memory for samples. Drums, bass, chords and a
// melody follow the genre's tempo, patterns and sounds; the tune repeats every eight bars, a
// breakdown comes every sixteen, and the track fades out over its last two seconds.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>
#include <atomic>

#include "platform/audio/SampleRing.h"

namespace vk {

struct AudioClip;

enum class Genre { Dnb, Rock, Electro, Brass, Metal, Trance, Pop };
std::optional<Genre> song_genre(std::string_view name);  // "dnb", "rock", ... ; nothing when unknown

class Song {
 public:
  Song(Genre genre, int seed, float length, int rate);
  void seek(double seconds);
  // The next frames of stereo samples; silence after the end.
  void render(float* stereo, size_t frames);

 private:
  struct Part {
    std::array<int, 16> note{};   // semitones from the key's root at the step's onset; -99 rest
    std::array<int, 16> onset{};  // step of the note sounding at each step, -1 none
  };
  void build_bar(long bar);
  float sample(double t, long step, int in_bar, std::uint64_t n);

  Genre genre_;
  int seed_;
  double length_;
  int rate_;
  std::uint64_t n_ = 0;  // next sample
  double step_len_;      // seconds of a sixteenth
  float root_hz_;
  const int* scale_;
  std::array<int, 4> chords_{};  // scale degrees of the bars' chords
  long bar_ = -1;
  bool breakdown_ = false, drums_ = true;
  Part kick_, snare_, hat_, bass_, chord_, lead_;
  float bass_lp_ = 0, lead_lp_ = 0;
};

// Composes a song clip on a worker thread into a ring a little ahead of the mixer. Where there
// are no threads (a page without shared memory) pump() composes instead, once a frame.
class SongStream {
 public:
  SongStream(const AudioClip& clip, double from, int rate);
  ~SongStream();
  SongStream(const SongStream&) = delete;
  SongStream& operator=(const SongStream&) = delete;
  const std::shared_ptr<SampleRing>& ring() const { return ring_; }
  void pump();  // nothing while a worker composes

 private:
  void compose_ahead();

  std::shared_ptr<SampleRing> ring_;
  Song song_;
  float volume_;
  std::atomic<bool> stop_{false};
  std::thread worker_;
};

}  // namespace vk
