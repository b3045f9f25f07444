#pragma once
// The engine's one random generator. Seeded from the command line or by tests; the same seed gives
// the same game on every machine (own distributions, no library-defined ones).
#include <cstdint>

#include "platform/core/Math.h"

namespace vk {

class Random {
 public:
  static void seed(std::uint64_t s);
  static int range(int min_inclusive, int max_exclusive);  // min when the range is empty
  static float range(float min_inclusive, float max_inclusive);
  static float value();  // [0, 1]
  static Vec2 inside_unit_circle();
  static Vec3 inside_unit_sphere();
  static std::uint64_t next_u64();
};

}  // namespace vk
