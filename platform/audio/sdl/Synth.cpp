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

// A soft wind bed (low-passed noise) for the outdoor ambiences to sit on.
void wind_bed(std::vector<float>& out, unsigned seed, float level) {
  Noise n{seed};
  float low = 0, slow = 0;
  for (float& s : out) {
    low += 0.02f * (n.next() - low);
    slow += 0.0005f * (n.next() - slow);  // the gusts
    s += low * level * (2.5f + 40 * std::fabs(slow));
  }
}

// Adds a sine that sweeps from f0 to f1 Hz over length seconds from sample at, wrapping round the
// end so the loop stays seamless.
void chirp(std::vector<float>& out, size_t at, float length, float f0, float f1, float level, int rate) {
  size_t n = size_t(length * float(rate));
  float phase = 0;
  for (size_t i = 0; i < n; ++i) {
    float t = float(i) / float(n);
    phase += 2 * kPi * (f0 + (f1 - f0) * t) / float(rate);
    out[(at + i) % out.size()] += std::sin(phase) * std::sin(kPi * t) * level;
  }
}

// Birdsong by day: now and then a bird sings a short trill of rising and falling chirps around
// frequency Hz, near or far, over the wind.
void birds(std::vector<float>& out, const AudioClip& c, int rate) {
  std::fill(out.begin(), out.end(), 0.0f);
  wind_bed(out, unsigned(c.seed) * 31u + 5u, 0.05f);
  Noise n{unsigned(c.seed) * 7919u + 11u};
  float length = float(out.size()) / float(rate);
  for (float t = 0.2f; t < length; t += 0.6f + (n.next() + 1) * 0.9f) {
    float pitch = c.frequency * (1 + 0.25f * n.next()), level = 0.25f + 0.15f * n.next();
    int notes = 3 + int((n.next() + 1) * 3);
    float gap = 0.07f + 0.03f * n.next();
    for (int k = 0; k < notes; ++k) {
      float up = k % 2 ? 0.75f : 1.3f;
      chirp(out, size_t((t + float(k) * gap) * float(rate)), 0.05f, pitch, pitch * up, level, rate);
    }
  }
}

// Crickets at night: a few insects, each a train of short buzzing pulses at about frequency Hz,
// repeating at its own pace.
void insects(std::vector<float>& out, const AudioClip& c, int rate) {
  std::fill(out.begin(), out.end(), 0.0f);
  wind_bed(out, unsigned(c.seed) * 17u + 3u, 0.02f);
  Noise n{unsigned(c.seed) * 104729u + 1u};
  float length = float(out.size()) / float(rate);
  for (int bug = 0; bug < 3; ++bug) {
    float pitch = c.frequency * (1 + 0.08f * float(bug - 1)), level = 0.18f / float(bug + 1);
    float period = 0.45f + 0.15f * float(bug) + 0.05f * n.next();
    for (float t = 0.1f * float(bug); t < length; t += period)
      for (int pulse = 0; pulse < 4; ++pulse)
        chirp(out, size_t((t + float(pulse) * 0.03f) * float(rate)), 0.018f, pitch, pitch, level, rate);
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
  else if (c.synth == "birds")
    birds(out, c, rate);
  else if (c.synth == "insects")
    insects(out, c, rate);
  else
    tone(out, c, rate);
  float v = std::clamp(c.volume, 0.0f, 1.0f);
  for (float& s : out) s *= v;
  return out;
}

}  // namespace vk::sdl
