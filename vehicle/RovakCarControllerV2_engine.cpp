// Engine and gearbox: start and stall, gear changes, clutch, rpm, drag and the driving torque.
#include "vehicle/RovakCarControllerV2.h"

#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Vignette.h"
#include "state/DIRT_ZONE_state.h"
#include "state/LOCATION_MANAGER_state.h"
#include "vehicle/BOOST_BUTTON.h"
#include "vehicle/RovakCarControllerV2_parts.h"
#include "vehicle/RovakMobileButtons.h"

using namespace car_parts;

namespace {
constexpr float kClutchBite = 0.25f;  // pedal travel over which a launch engages the clutch
}  // namespace

vk::Routine RovakCarControllerV2::start_engine() {
  engineRunning = false;
  engineStarting = true;
  if (!engineStartClip.empty())
    vk::AudioSource::play_clip_at_point(engineStartClip.name, transform().position(), 1);
  co_await vk::wait_seconds(1);
  engineRunning = true;
  co_await vk::wait_seconds(1);
  engineStarting = false;
}

vk::Routine RovakCarControllerV2::shift_to(int gear) {
  changingGear = true;
  if (!gearShiftingClips.empty()) {
    const auto& clip = gearShiftingClips[size_t(vk::Random::range(0, int(gearShiftingClips.size())))];
    if (!clip.empty())
      vk::AudioSource::play_clip_at_point(clip.name, transform().position(), maxGearShiftingSoundVolume);
  }
  co_await vk::wait_seconds(gearShiftingDelay);
  if (gear == -1) {
    currentGear = 0;
    reverseGear = true;
  } else {
    currentGear = gear;
    reverseGear = false;
  }
  changingGear = false;
}

void RovakCarControllerV2::SHIFT_UP() {
  if (currentGear >= totalGears - 1 || changingGear) return;
  start_routine(shift_to(reverseGear ? 0 : currentGear + 1));
}

void RovakCarControllerV2::SHIFT_DOWN() {
  if (currentGear >= 0) start_routine(shift_to(currentGear - 1));
}

void RovakCarControllerV2::KillOrStartEngine() {
  if (engineStarting) return;
  if (engineRunning)
    engineRunning = false;
  else
    start_routine(start_engine());
}

void RovakCarControllerV2::clutch() {
  const float dt = vk::Time::delta();
  const float first = car::gear_speed_at(gearSpeed, 0);
  if (wheelRPMToSpeed <= first) {
    if (handbrakeInput >= 0.1f) {
      clutchInput = ease(clutchInput, 1, 10 * dt);
    } else {
      const float pedal = reverseGear && automaticGear ? brakeInput : gasInput;
      const float slip = vk::lerp(0.25f, 0.0f, first > 0 ? vk::clamp01(wheelRPMToSpeed / first) : 1);
      // The clutch bites within the first quarter of the pedal: past it the pedal sets the torque
      // alone. Engaging with the whole travel counted the pedal twice (torque ~ pedal squared),
      // and 30 % gas crept off at walking pace.
      clutchInput = ease(clutchInput, vk::lerp(1.0f, slip, vk::clamp01(pedal / kClutchBite)), 50 * dt);
    }
  } else {
    clutchInput = ease(clutchInput, changingGear ? 1.0f : 0.0f, 10 * dt);
  }
  clutchInput = vk::clamp01(clutchInput);
}

void RovakCarControllerV2::gearbox() {
  if (!automaticGear || changingGear) return;
  vk::WheelCollider* fl = wheel(FL);
  const float forward = transform().inverse_transform_direction(body_ ? body_->velocity() : Vec3{}).z;
  if (!reverseGear) {
    const float here = car::gear_speed_at(gearSpeed, currentGear);
    const bool rolling_forward = fl && fl->rpm() > 0;
    if (currentGear < totalGears - 1 && here > 0 && speed >= 1.1f * here && rolling_forward && !driftingNow) {
      start_routine(shift_to(currentGear + 1));
      return;
    }
    if (currentGear > 0 && speed < 0.9f * car::gear_speed_at(gearSpeed, currentGear - 1)) {
      start_routine(shift_to(currentGear - 1));
      return;
    }
  }
  if (!autoReverse && !canGoReverseNow) return;
  if (!reverseGear && brakeInput > 0.1f && forward < 1)
    start_routine(shift_to(-1));
  else if (reverseGear && gasInput > 0.1f)
    start_routine(shift_to(0));
}

void RovakCarControllerV2::engine_model() {
  const float dt = vk::Time::delta();
  const Vec3 v = body_->velocity();
  speed_before_step_ = speed;
  speed = v.length() * 3.6f;
  const float forward = transform().inverse_transform_direction(v).z;
  acceleration = (forward - lastVelocity) / dt;
  lastVelocity = forward;
  if (ON_ICE && _wheelTypeChoise == WheelType::FWD) _wheelTypeChoise = WheelType::DRIFT;
  if (!ON_ICE && _wheelTypeChoise == WheelType::DRIFT && is_player()) _wheelTypeChoise = WheelType::FWD;
  drag();
  if (is_player()) {
    if (!canControl) handbrakeInput = 9999;
    vk::Camera* cam = vk::Camera::main();
    auto* vignette = cam ? cam->get_component<vk::Vignette>() : nullptr;
    if (vignette && vignette->enabled()) {
      gasInput = steerInput = 0;
      handbrakeInput = 9999;
    }
  }
  const float at = highspeedsteerAngleAtspeed > 0 ? vk::clamp01(speed / highspeedsteerAngleAtspeed) : 1;
  steerAngle = vk::lerp(default_steer_angle_, highspeedsteerAngle, at);
  if (SteeringWheel) {
    vk::WheelCollider* fr = wheel(FR);
    SteeringWheel->transform().set_local_rotation(steering_wheel_rest_ *
                                                  vk::Quat::euler(0, 0, -5 * (fr ? fr->steer_angle : 0)));
  }
  sleepingRigid = speed < 0.01f && std::fabs(steerInput) < 0.01f && std::fabs(gasInput) < 0.01f &&
                  body_->angular_velocity().length() < 0.01f;
  // Wheel speed of the driven axle, km/h.
  const bool front = _wheelTypeChoise == WheelType::FWD;
  vk::WheelCollider* a = wheel(front ? FL : RL);
  vk::WheelCollider* b = wheel(front ? FR : RR);
  if (a && b) wheelRPMToSpeed = std::fabs(a->rpm() * a->radius + b->rpm() * b->radius) / 2 / 2.625f;
  car::RpmInput in;
  in.wheel_speed = wheelRPMToSpeed;
  in.gear = currentGear;
  in.reverse = reverseGear;
  in.clutch = clutchInput;
  in.pedal = reverseGear && automaticGear ? brakeInput : gasInput;
  in.min_rpm = minEngineRPM;
  in.max_rpm = maxEngineRPM;
  const float target = car::target_rpm(in, gearSpeed);
  engineRPM = vk::lerp(engineRPM, (target + vk::Random::range(-50.0f, 50.0f)) * fuelInput, 2 * dt);
  if (engineRPM < minEngineRPM / 2 && !engineStarting && canEngineStall) engineRunning = false;
  fuelInput = engineRunning ? 1.0f : 0.0f;
  if (autoReverse) {
    canGoReverseNow = true;
  } else if (brakeInput < 0.1f && speed < 5) {
    canGoReverseNow = true;
  } else if (brakeInput >= 0.1f && forward > 1) {
    canGoReverseNow = false;
  }
  for (car::Wheel w : {FL, FR, RL, RR})
    if (auto* wc = wheel(w)) wc->wheel_damping_rate = vk::lerp(2.0f, 0.0f, vk::clamp01(gasInput));
  motor();
  const float pitch_target =
      engineRunning ? vk::lerp(minEngineSoundPitch * fuelInput, maxEngineSoundPitch, engineRPM / maxEngineRPM)
                    : 0;
  engine_pitch_ = vk::move_towards(engine_pitch_, pitch_target, 50 * dt);
}

void RovakCarControllerV2::drag() {
  const float dt = vk::Time::delta();
  if (!DIRT_ZONE_state::GRAZZ && IN_WATER != 1) body_->drag = std::clamp(acceleration / 50, 0.05f, 0.1f);
  body_->angular_drag = maxspeed > 0 ? std::clamp(speed / maxspeed, 0.05f, 0.25f) : 0.05f;
  if (!is_player() || (LOCATION_MANAGER_state::CURRENT_MAP != 1 && scene() != scenes::kRally)) return;
  if (DIRT_ZONE_state::GRAZZ && body_->drag < 0.5f) body_->drag = std::min(0.5f, body_->drag + dt);
  if (IN_WATER == 1 && body_->drag < 0.4f) body_->drag = std::min(0.4f, body_->drag + dt);
}

void RovakCarControllerV2::motor() {
  BOOST_ = boostInput;
  const bool drag_scene = scene() == scenes::kDrag;
  if (is_player() && BOOST_BUTTON::BOOST_FILL < 0.01f && BOOST_ > 1 && (drag_scene || scene() == scenes::kWorld))
    BOOST_BUTTON::BOOST_FILL = -0.2f;
  const bool charged =
      (scene() == scenes::kWorld && BOOST_BUTTON::CHECK_REALTIME == 1 && BOOST_BUTTON::BOOST_FILL > 0) ||
      (drag_scene && BOOST_BUTTON::BOOST_FILL >= 0.02f);
  const float button = buttons_ ? RovakMobileButtons::value(buttons_->boostGui) : 0;
  boostInput = is_player() && charged ? std::clamp(button * 6, 1.0f, 15.0f) : 1.0f;

  float share[4];
  car::torque_split(_wheelTypeChoise, engineTorque, share);
  const bool off = speed > maxspeed || !engineRunning || (reverseGear && speed > 55);
  const float pedal = reverseGear && automaticGear ? brakeInput : gasInput;
  const float curve = currentGear >= 0 && currentGear < int(engineTorqueCurve.size())
                          ? engineTorqueCurve[size_t(currentGear)].evaluate(wheelRPMToSpeed)
                          : 1.0f;
  bool tcs_any = false;
  for (car::Wheel w : {FL, FR, RL, RR}) {
    vk::WheelCollider* wc = wheel(w);
    if (!wc) continue;
    float T = share[w];
    if (TCS && T != 0) {
      vk::WheelHit hit;
      const float slip = wc->get_ground_hit(hit) ? hit.forward_slip : 0;
      bool active = false;
      T = car::tcs(T, wc->rpm(), slip, engineTorque, TCSThreshold, TCSStrength, active);
      tcs_any |= active;
    }
    if (off) T = 0;
    float torque = T * (1 - clutchInput) * vk::clamp01(pedal * fuelInput) * boostInput * curve;
    if (reverseGear) torque = -torque;
    motor_[w] = torque;
    wc->motor_torque = torque;
  }
  TCSAct = tcs_any;
}
