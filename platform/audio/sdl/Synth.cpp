#include "platform/audio/sdl/Synth.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"

namespace vk::sdl {
namespace {

constexpr float kAttack = 0.004f;  // seconds of fade-in that keeps the start from clicking

// A private generator so synthesis never moves the game's seeded random sequence.
struct Noise {
  unsigned state;
  float next() {
    state = state * 1664525u + 1013904223u;
    return float(state >> 8) / float(1u << 23) - 1.0f;
  }
};

// Fades in over kAttack and, with decay, out to nothing at decay seconds.
float envelope(float t, float decay) {
  float a = std::min(1.0f, t / kAttack);
  if (decay <= 0) return a;
  float k = std::max(0.0f, 1 - t / decay);
  return a * k * k;
}

void tone(std::vector<float>& out, const AudioClip& c, int rate) {
  for (size_t i = 0; i < out.size(); ++i) {
    float t = float(i) / float(rate);
    out[i] = std::sin(2 * kPi * c.frequency * t) * envelope(t, c.decay);
  }
}

// White noise through a band-pass around the frequency (a state-variable filter).
void noise(std::vector<float>& out, const AudioClip& c, int rate) {
  Noise n{unsigned(c.seed) * 2654435761u + 1u};
  float f = 2 * std::sin(kPi * std::clamp(c.frequency, 20.0f, rate * 0.2f) / float(rate));
  float low = 0, band = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    float t = float(i) / float(rate);
    float high = n.next() - low - band;
    band += f * high;
    low += f * band;
    out[i] = std::clamp(band * 1.5f, -1.0f, 1.0f) * envelope(t, c.decay);
  }
}

// A rough hum: a fundamental rounded to fit the loop and its first harmonics, with a little
// rumble. The source's pitch bends it with the engine's speed.
void engine(std::vector<float>& out, const AudioClip& c, int rate) {
  float length = float(out.size()) / float(rate);
  float f = std::max(1.0f, std::round(c.frequency * length)) / length;
  Noise n{unsigned(c.seed) + 7u};
  float rumble = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    float ph = 2 * kPi * f * float(i) / float(rate);
    rumble = rumble * 0.98f + n.next() * 0.02f;
    out[i] = 0.55f * std::sin(ph) + 0.25f * std::sin(2 * ph + 0.3f) + 0.15f * std::sin(3 * ph + 1.1f) +
             0.08f * std::sin(4 * ph) + rumble * 0.8f;
  }
}

// Notes of a pentatonic scale, one per beat, over a bass on every other beat; the seed picks
// the key and the tune.
void music(std::vector<float>& out, const AudioClip& c, int rate) {
  static constexpr int kScale[] = {0, 2, 4, 7, 9, 12, 14, 16};
  Noise n{unsigned(c.seed) * 7919u + 3u};
  float base = 196.0f * std::pow(2.0f, float(c.seed % 7) / 12.0f);
  float beat = 60.0f / std::max(c.tempo, 30.0f);
  int beats = std::max(1, int(float(out.size()) / float(rate) / beat));
  int tune[8];
  for (int& k : tune) k = kScale[int((n.next() + 1) * 4) & 7];
  std::fill(out.begin(), out.end(), 0.0f);
  for (int b = 0; b < beats; ++b) {
    float melody = base * 2 * std::pow(2.0f, float(tune[b % 8]) / 12.0f);
    float bass = base / 2 * std::pow(2.0f, float(tune[(b / 2 * 2) % 8] % 12) / 12.0f);
    size_t from = size_t(float(b) * beat * float(rate));
    size_t to = std::min(out.size(), size_t(float(b + 1) * beat * float(rate)));
    for (size_t i = from; i < to; ++i) {
      float t = float(i - from) / float(rate);
      float lead = std::sin(2 * kPi * melody * t) + 0.3f * std::sin(4 * kPi * melody * t);
      out[i] += 0.35f * lead * envelope(t, beat * 0.95f);
      if (b % 2 == 0) out[i] += 0.3f * std::sin(2 * kPi * bass * t) * envelope(t, beat * 1.9f);
    }
    if (b % 2 == 0 && to < out.size())  // the bass rings into the next beat
      for (size_t i = to; i < std::min(out.size(), to + (to - from)); ++i) {
        float t = float(i - from) / float(rate);
        out[i] += 0.3f * std::sin(2 * kPi * bass * t) * envelope(t, beat * 1.9f);
      }
  }
}

}  // namespace

std::vector<float> synthesise(const AudioClip& c, int rate) {
  std::vector<float> out(std::max<size_t>(1, size_t(std::max(c.length, 0.0f) * float(rate))));
  if (c.synth == "noise")
    noise(out, c, rate);
  else if (c.synth == "engine")
    engine(out, c, rate);
  else if (c.synth == "music")
    music(out, c, rate);
  else
    tone(out, c, rate);
  float v = std::clamp(c.volume, 0.0f, 1.0f);
  for (float& s : out) s *= v;
  return out;
}

}  // namespace vk::sdl
