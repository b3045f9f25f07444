#pragma once
// The arithmetic of the driving model, apart from the component so that it is written once and
// can be checked on its own: torque split, engine speed, brakes, ABS, TCS, the steering wheel.
#include <vector>

#include "platform/core/Reflect.h"

namespace car {

enum class WheelType { FWD, RWD, AWD, DRIFT };
enum class GroundMaterial { Asphalt, Grass, Sand, Snow1, Snow2, Smow3, ICE };

// Wheels in the order front-left, front-right, rear-left, rear-right.
enum Wheel { FL, FR, RL, RR };

// Torque factor over wheel speed (km/h): keys (speed, factor), linear between them, flat outside.
struct TorqueCurve {
  std::vector<vk::Vec2> keys;
  void fields(vk::FieldVisitor& v) { v("keys", keys); }
  float evaluate(float x) const;
};

// Share of the motor torque T for each wheel.
void torque_split(WheelType type, float T, float out[4]);

// Engine speed the engine heads for. gear_speed holds the change speed of each gear (km/h).
struct RpmInput {
  float wheel_speed = 0;  // km/h from the driven axle
  int gear = 0;
  bool reverse = false;
  float clutch = 0;
  float pedal = 0;  // gas, or the brake when reversing with the automatic gearbox
  float min_rpm = 1000, max_rpm = 7000;
};
float target_rpm(const RpmInput& in, const std::vector<float>& gear_speed);

// Change speed of a gear; 0 when the table does not hold it.
float gear_speed_at(const std::vector<float>& gear_speed, int gear);

// Brake torques from the pedals; `keep` holds the torques of the last step, which the rule may
// leave as they are (front wheels under the handbrake, a brake input of exactly 0.1).
void brake_torques(float brake, float brake_input, float handbrake, bool reverse, bool automatic,
                   float torques[4]);

// Traction control on one wheel's torque share; sets `active`.
float tcs(float T, float wheel_rpm, float forward_slip, float engine_torque, float threshold, float strength,
          bool& active);

// Steering input of the on-screen wheel: angle / maximum, rounded to two decimals, halves to even.
float steering_wheel_steer(float angle, float max_angle);

// Upgrade table by level 0..9.
struct UpgradeRow {
  float steer, highspeed_steer, highspeed_steer_at, brake, maxspeed, engine_torque;
};
const UpgradeRow& upgrade_row(int level);

}  // namespace car
