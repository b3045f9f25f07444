#pragma once
// The engine clock. Game time advances by the scaled frame time; real time by the unscaled one.
// Inside a physics step delta() is the fixed step.
namespace vk {

class Time {
 public:
  static constexpr float kFixedDelta = 0.02f;

  static float delta();
  static float unscaled_delta();
  static float fixed_delta() { return kFixedDelta; }
  static double time();      // game seconds since start
  static double realtime();  // real seconds since start
  static float time_scale();
  static void set_time_scale(float scale);
  static long frame_count();  // frames since program start
  static bool in_fixed_step();
};

}  // namespace vk
