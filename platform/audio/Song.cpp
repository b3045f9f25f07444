#include "platform/audio/Song.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "platform/audio/AudioClip.h"

namespace vk {
namespace {

constexpr double kTau = 6.283185307179586;
constexpr int kRest = -99;
constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};

// How a genre sounds: tempo, drum patterns over sixteen steps ('x' a hit), where the bass and
// chords strike, how busy the melody is, and its instruments.
struct Style {
  const char* name;
  float bpm;
  bool minor;
  const char* kick;
  const char* snare;
  const char* hat;
  const char* bass;
  const char* chord;
  float lead_density;  // chance of a melody note on a step
  enum Lead { Sine, Square, Brass, Guitar, Saw } lead;
  enum Chord { Pad, Power, Stab, Piano, Horns } chord_kind;
  float drive;  // distortion of guitars and bass
};

constexpr Style kStyles[] = {
    {"dnb", 174, true, "x.........x.....", "....x.......x...", "x.xxx.x.x.xxx.x.", "x.........x.....",
     "x...............", 0.18f, Style::Sine, Style::Pad, 1.5f},
    {"rock", 124, true, "x.......x.x.....", "....x.......x...", "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.x.",
     "x.x.x.x.x.x.x.x.", 0.22f, Style::Guitar, Style::Power, 4},
    {"electro", 128, true, "x...x...x...x...", "....x.......x...", "..x...x...x...x.", ".xx.x.xx.xx.x.xx",
     "x.....x.....x...", 0.35f, Style::Square, Style::Stab, 1.2f},
    {"brass", 112, false, "x.......x.......", "x.x.x.x.xx.xx.x.", "................", "x.......x.......",
     "....x.......x...", 0.3f, Style::Brass, Style::Horns, 1},
    {"metal", 176, true, "xxxxxxxxxxxxxxxx", "....x.......x...", "x.x.x.x.x.x.x.x.", "xxxxxxxxxxxxxxxx",
     "xxxxxxxxxxxxxxxx", 0.15f, Style::Guitar, Style::Power, 9},
    {"trance", 138, true, "x...x...x...x...", "....x.......x...", "..x...x...x...x.", "..x...x...x...x.",
     "x...............", 0.5f, Style::Saw, Style::Pad, 1},
    {"pop", 108, false, "x.......x.x.....", "....x.......x...", "x.x.x.x.x.x.x.x.", "x..x..x.x..x..x.",
     "x...x...x...x...", 0.3f, Style::Sine, Style::Piano, 1},
};

const int kProgressions[][4] = {{0, 5, 3, 4}, {0, 3, 4, 0}, {0, 5, 2, 6}, {0, 4, 5, 3}};

std::uint64_t mix64(std::uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ULL;
  return x ^ (x >> 33);
}

float unit(std::uint64_t h) { return float(h >> 40) / float(1 << 24); }   // 0..1
float noise(std::uint64_t n) { return unit(mix64(n)) * 2 - 1; }          // white noise by sample
float saw(double phase) { return float(2 * (phase - std::floor(phase)) - 1); }
float square(double phase) { return phase - std::floor(phase) < 0.5 ? 1.0f : -1.0f; }
float hz(float root, int semitones) { return root * std::exp2(float(semitones) / 12.0f); }

// Semitones of a scale degree (any integer, octaves beyond the seventh).
int degree(const int* scale, int d) {
  int octave = d >= 0 ? d / 7 : (d - 6) / 7;
  return scale[d - octave * 7] + 12 * octave;
}

void fill(std::array<int, 16>& onset, const std::array<int, 16>& note) {
  int last = -1;
  for (int s = 0; s < 16; ++s) {
    if (note[size_t(s)] != kRest) last = s;
    onset[size_t(s)] = last;
  }
}

}  // namespace

std::optional<Genre> song_genre(std::string_view name) {
  for (size_t i = 0; i < std::size(kStyles); ++i)
    if (name == kStyles[i].name) return Genre(i);
  return std::nullopt;
}

Song::Song(Genre genre, int seed, float length, int rate)
    : genre_(genre), seed_(seed), length_(length), rate_(rate) {
  const Style& st = kStyles[int(genre)];
  step_len_ = 60.0 / st.bpm / 4;
  std::uint64_t h = mix64(std::uint64_t(seed) * 7919 + std::uint64_t(genre));
  root_hz_ = hz(55, int(h % 7));  // A1 up to E2
  scale_ = st.minor ? kMinor : kMajor;
  const int* p = kProgressions[(h >> 8) % std::size(kProgressions)];
  std::copy(p, p + 4, chords_.begin());
}

void Song::seek(double seconds) {
  n_ = std::uint64_t(std::max(0.0, seconds) * rate_);
  bar_ = -1;
  bass_lp_ = lead_lp_ = 0;
}

void Song::build_bar(long bar) {
  const Style& st = kStyles[int(genre_)];
  bar_ = bar;
  breakdown_ = bar % 16 >= 12;
  drums_ = !breakdown_ && bar >= 2;
  int chord = chords_[size_t(bar % 4)];
  auto pattern = [&](Part& part, const char* hits, auto note_at) {
    for (int s = 0; s < 16; ++s) part.note[size_t(s)] = hits[s] == 'x' ? note_at(s) : kRest;
    fill(part.onset, part.note);
  };
  pattern(kick_, st.kick, [](int) { return 0; });
  pattern(snare_, st.snare, [](int) { return 0; });
  pattern(hat_, st.hat, [](int) { return 0; });
  pattern(bass_, st.bass, [&](int s) { return degree(scale_, chord + (s % 8 == 6 && st.bpm < 150 ? 4 : 0)); });
  pattern(chord_, st.chord, [&](int) { return degree(scale_, chord); });
  // The melody repeats every eight bars: each step's note comes from the seed and its place.
  for (int s = 0; s < 16; ++s) {
    std::uint64_t h = mix64(std::uint64_t(seed_) * 1000003 + std::uint64_t(bar % 8) * 16 + std::uint64_t(s));
    bool on = bar >= 4 && unit(h) < st.lead_density * (s % 4 == 0 ? 1.8f : 1.0f);
    int d = chord + int((h >> 20) % 5) * (((h >> 30) & 1) ? 1 : 2) % 7;
    lead_.note[size_t(s)] = on ? degree(scale_, d) + 24 : kRest;
  }
  fill(lead_.onset, lead_.note);
}

float Song::sample(double t, long step, int s, std::uint64_t n) {
  const Style& st = kStyles[int(genre_)];
  auto since = [&](const Part& p) { return p.onset[size_t(s)] < 0 ? -1.0 : t - double(step - s + p.onset[size_t(s)]) * step_len_; };
  float out = 0;
  if (drums_) {
    if (double k = since(kick_); k >= 0) {
      double phase = 45 * k + (150 - 45) / 30.0 * (1 - std::exp(-30 * k));
      out += 0.9f * float(std::sin(kTau * phase) * std::exp(-9 * k));
    }
    if (double k = since(snare_); k >= 0) {
      float body = float(std::sin(kTau * 185 * k) * std::exp(-28 * k));
      out += (0.45f * noise(n) * float(std::exp(-16 * k)) + 0.35f * body) * (genre_ == Genre::Brass ? 0.7f : 1.0f);
    }
    if (double k = since(hat_); k >= 0) out += 0.18f * (noise(n) - noise(n - 1)) * 0.5f * float(std::exp(-70 * k));
  }
  // Bass: a filtered saw, driven in the heavy genres; a round tuba in the brass band.
  if (double k = since(bass_); k >= 0 && !breakdown_) {
    double f = hz(root_hz_, bass_.note[size_t(bass_.onset[size_t(s)])]);
    float x = genre_ == Genre::Brass ? float(std::sin(kTau * f * k) + 0.4 * std::sin(2 * kTau * f * k))
                                     : saw(f * k) + 0.5f * saw(f * 1.007 * k);
    bass_lp_ += 0.08f * (x - bass_lp_);
    float env = float(std::exp(-(genre_ == Genre::Dnb ? 0.6 : 5.0) * k));
    out += 0.45f * std::tanh(st.drive * bass_lp_) * env;
  }
  // Chords.
  if (double k = since(chord_); k >= 0) {
    int root = chord_.note[size_t(chord_.onset[size_t(s)])];
    float x = 0;
    for (int v = 0; v < 3; ++v) {
      int semis = v == 0 ? root : root + (st.chord_kind == Style::Power ? 7 * v : (v == 1 ? (scale_ == kMinor ? 3 : 4) : 7));
      double f = hz(root_hz_ * 4, semis);
      switch (st.chord_kind) {
        case Style::Pad: x += 0.5f * (saw(f * t) + saw(f * 1.006 * t)) * 0.4f; break;
        case Style::Power: x += saw(f * k) * 0.5f; break;
        case Style::Stab: x += square(f * k) * 0.35f * float(std::exp(-12 * k)); break;
        case Style::Piano:
          for (int h = 1; h <= 3; ++h) x += float(std::sin(kTau * h * f * k) * std::exp(-(2.5 + h) * k)) / float(h) * 0.5f;
          break;
        case Style::Horns: {
          float bright = float(std::min(1.0, k * 12));
          for (int h = 1; h <= 4; ++h) x += float(std::sin(kTau * h * f * k)) / float(h) * (h == 1 ? 0.5f : 0.5f * bright);
          x *= float(std::exp(-3 * k));
          break;
        }
      }
    }
    if (st.chord_kind == Style::Power) x = std::tanh(st.drive * x) * 0.5f * float(std::exp(-(genre_ == Genre::Metal ? 14 : 3) * k));
    out += 0.3f * x * (breakdown_ ? 0.6f : 1.0f);
  }
  // Melody.
  if (double k = since(lead_); k >= 0) {
    double f = hz(root_hz_, lead_.note[size_t(lead_.onset[size_t(s)])]);
    double vib = 1 + 0.004 * std::sin(kTau * 5.5 * k);
    float x = 0;
    switch (st.lead) {
      case Style::Sine: x = float(std::sin(kTau * f * vib * k) + 0.25 * std::sin(2 * kTau * f * k)); break;
      case Style::Square: x = square(f * k) * 0.6f; break;
      case Style::Saw: x = (saw(f * k) + saw(f * 1.01 * k) + saw(f * 0.99 * k)) * 0.3f; break;
      case Style::Guitar: x = std::tanh(st.drive * (saw(f * k) + saw(f * 1.5 * k)) * 0.5f) * 0.6f; break;
      case Style::Brass:
        for (int h = 1; h <= 5; ++h) x += float(std::sin(kTau * h * f * vib * k)) / float(h);
        x *= float(std::min(1.0, k * 20)) * 0.6f;
        break;
    }
    lead_lp_ += 0.3f * (x - lead_lp_);
    out += 0.22f * lead_lp_ * float(std::exp(-1.5 * k));
  }
  return out;
}

void Song::render(float* stereo, size_t frames) {
  for (size_t i = 0; i < frames; ++i, ++n_) {
    double t = double(n_) / rate_;
    float x = 0;
    if (t < length_) {
      long step = long(t / step_len_);
      long bar = step / 16;
      if (bar != bar_) build_bar(bar);
      x = sample(t, step, int(step % 16), n_);
      double fade = std::min({1.0, t / 0.05, (length_ - t) / 2.0});
      x = std::tanh(x * 0.8f) * float(fade);
    }
    stereo[2 * i] = x;
    stereo[2 * i + 1] = x;
  }
}

SongStream::SongStream(const AudioClip& clip, double from, int rate)
    : ring_(std::make_shared<SampleRing>(size_t(rate) / 2)),
      song_(song_genre(clip.genre).value_or(Genre::Pop), clip.seed, clip.length, rate),
      volume_(std::clamp(clip.volume, 0.0f, 1.0f)) {
  ring_->set_rate(rate);
  song_.seek(from);
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  compose_ahead();  // a page without threads: the mixer pumps every frame
#else
  worker_ = std::thread([this] {
    while (!stop_) {
      compose_ahead();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
#endif
}

SongStream::~SongStream() {
  stop_ = true;
  if (worker_.joinable()) worker_.join();
}

void SongStream::pump() {
  if (!worker_.joinable()) compose_ahead();
}

void SongStream::compose_ahead() {
  // Keep about a quarter of a second ahead; the mixer drains the rest.
  float chunk[2 * 1024];
  while (!stop_ && ring_->space() >= 1024 && ring_->available() < ring_->capacity() / 2) {
    song_.render(chunk, 1024);
    for (float& x : chunk) x *= volume_;
    ring_->write(chunk, 1024);
  }
}

}  // namespace vk
