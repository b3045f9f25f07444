/*
 * Produces repeatable random numbers from one shared state. Draws all come from next_u64, so
 * adding, removing or reordering one changes what later callers get in a seeded run.
 */
#include "platform/core/Random.h"

#include <cmath>

namespace vk {
namespace {
// splitmix64-seeded xoshiro256**.
std::uint64_t g_state[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 1};

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
std::uint64_t splitmix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void Random::seed(std::uint64_t s) {
  // splitmix advances s on each call, so the four words differ and even seed 0 avoids the all-zero
  // state, which would produce only zeros.
  for (auto& w : g_state) w = splitmix(s);
}

std::uint64_t Random::next_u64() {
  std::uint64_t* s = g_state;
  std::uint64_t result = rotl(s[1] * 5, 7) * 9;
  std::uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = rotl(s[3], 45);
  return result;
}

int Random::range(int a, int b) {
  if (b <= a) return a;
  // Widening first keeps b - a from overflowing int; range(-2, 3) has span 5 and yields -2 to 2.
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  return static_cast<int>(a + static_cast<std::int64_t>(next_u64() % span));
}

float Random::value() { return static_cast<float>(next_u64() >> 40) / static_cast<float>(1 << 24); }

float Random::range(float a, float b) { return a + (b - a) * value(); }

Vec2 Random::inside_unit_circle() {
  // Redrawing points outside the circle keeps the spread even, at the cost of a varying number of
  // draws.
  for (;;) {
    Vec2 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
    if (p.x * p.x + p.y * p.y <= 1.0f) return p;
  }
}

Vec3 Random::inside_unit_sphere() {
  for (;;) {
    Vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
    if (p.sqr_length() <= 1.0f) return p;
  }
}

}  // namespace vk
