/*
 * The functions turn pedal inputs, wheel speeds and slips into torques and an engine speed. They
 * keep no state between calls: the caller owns the torque arrays, and brake_torques needs its own
 * last result passed back in. target_rpm reads the gear table through gear_speed_at, so a gear
 * outside it counts as speed 0.
 */
#include "vehicle/CarModel.h"

#include <algorithm>
#include <cmath>

namespace car {

float TorqueCurve::evaluate(float x) const {
  if (keys.empty()) return 1;
  if (x <= keys.front().x) return keys.front().y;
  // Keys must rise in x. Every earlier key lies below x when one matches, so the pair encloses x:
  // keys (0, 1) and (100, 0.5) give 0.75 at 50. Two keys at one x make a step.
  for (size_t i = 1; i < keys.size(); ++i) {
    if (x <= keys[i].x) {
      const vk::Vec2 a = keys[i - 1], b = keys[i];
      float t = b.x > a.x ? (x - a.x) / (b.x - a.x) : 1;
      return vk::lerp(a.y, b.y, t);
    }
  }
  return keys.back().y;
}

void torque_split(WheelType type, float T, float out[4]) {
  // Each layout hands out 2T in total, so changing the layout moves torque without adding any:
  // drift gives 0.3 + 0.3 + 0.7 + 0.7.
  switch (type) {
    case WheelType::FWD:
      out[FL] = out[FR] = T, out[RL] = out[RR] = 0;
      break;
    case WheelType::RWD:
      out[FL] = out[FR] = 0, out[RL] = out[RR] = T;
      break;
    case WheelType::AWD:
      out[FL] = out[FR] = out[RL] = out[RR] = 0.5f * T;
      break;
    case WheelType::DRIFT:
      out[FL] = out[FR] = 0.3f * T, out[RL] = out[RR] = 0.7f * T;
      break;
  }
}

float gear_speed_at(const std::vector<float>& gear_speed, int gear) {
  return gear >= 0 && gear < int(gear_speed.size()) ? gear_speed[size_t(gear)] : 0;
}

float target_rpm(const RpmInput& in, const std::vector<float>& gear_speed) {
  const float here = gear_speed_at(gear_speed, in.gear);
  float t;
  if (in.reverse) {
    t = here > 0 ? in.wheel_speed / (2 * here) : 0;
  } else {
    const float lower = in.gear > 0 ? gear_speed_at(gear_speed, in.gear - 1) : 0;
    // With gear speeds 40 and 80, gear 1 at 60 km/h gives (60 - 40) / 80 = 0.25, or 2500 rpm
    // between 1000 and 7000. The test on the gear speed avoids dividing by zero.
    t = here > 0 ? (in.wheel_speed - lower) / here : 0;
  }
  // The lerp is not clamped: below the gear's range the clamp after the clutch term takes over.
  const float r = vk::lerp(in.min_rpm, in.max_rpm, t);
  // The clutch blends wheel-driven with pedal-driven speed: at 0.5 with full pedal, 2500 rpm
  // becomes 1250 + 3500 = 4750.
  const float target = r * (1 - in.clutch) + in.clutch * in.pedal * in.max_rpm;
  return std::clamp(target, in.min_rpm, in.max_rpm);
}

void brake_torques(float brake, float brake_input, float handbrake, bool reverse, bool automatic,
                   float torques[4]) {
  if (handbrake > 0.1f) {
    torques[RL] = torques[RR] = brake * 1.5f * handbrake;
    return;
  }
  if (brake_input > 0.1f) {
    if (!reverse) {
      torques[FL] = torques[FR] = brake * brake_input;
      torques[RL] = torques[RR] = brake * brake_input / 2;
    } else {
      // With the automatic gearbox the brake pedal drives backwards.
      const float all = automatic ? 0 : brake * brake_input;
      for (int i = 0; i < 4; ++i) torques[i] = all;
    }
  } else if (brake_input < 0.1f) {
    for (int i = 0; i < 4; ++i) torques[i] = 0;
  }
}

float tcs(float T, float wheel_rpm, float forward_slip, float engine_torque, float threshold, float strength,
          bool& active) {
  if (std::fabs(wheel_rpm) < 100) {
    active = false;
    return T;
  }
  if (forward_slip > threshold) {
    active = true;
    // The cut grows with the slip but stays within engine_torque: T 500, slip 0.5 and strength 1
    // leave 250.
    return T - std::clamp(forward_slip * T * strength, 0.0f, engine_torque);
  }
  active = false;
  return T + std::clamp(forward_slip * T * strength, -engine_torque, 0.0f);
}

float steering_wheel_steer(float angle, float max_angle) {
  if (max_angle == 0) return 0;
  // Float arithmetic as the wheel's own values are floats (1.35° / 270° × 100 is exactly 0.5 then);
  // nearbyint rounds halves to even under the default rounding mode.
  const float hundredths = angle / max_angle * 100.0f;
  return std::nearbyint(hundredths) / 100.0f;
}

const UpgradeRow& upgrade_row(int level) {
  static const UpgradeRow rows[10] = {
      {37, 10, 40, 2500, 110, 2000},    {37.5f, 11, 41, 2600, 115, 2200}, {38, 12, 42, 2700, 120, 2400},
      {38.5f, 13, 43, 2800, 125, 2600}, {39, 14, 44, 3000, 130, 2800},    {39.5f, 15, 45, 3200, 135, 3000},
      {40, 16, 52, 3400, 140, 3200},    {40.5f, 17, 46, 3600, 145, 3400}, {41, 18, 47, 3800, 150, 3600},
      {41.5f, 20, 48, 4000, 155, 4000},
  };
  return rows[std::clamp(level, 0, 9)];
}

}  // namespace car
