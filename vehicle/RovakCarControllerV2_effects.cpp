// What the player sees and hears of the car: skid marks, sounds, smoke, lights, dashboard and lean.
#include "vehicle/RovakCarControllerV2.h"

#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"
#include "state/DIRT_ZONE_state.h"
#include "vehicle/PEREGREV.h"
#include "vehicle/RovakCamManager.h"
#include "vehicle/RovakCarControllerV2_parts.h"
#include "vehicle/RovakDashboardInputs.h"
#include "vehicle/RovakSkidmarks.h"

using namespace car_parts;

// A wheel lays marks while it spins or slides and the car moves.
void RovakCarControllerV2::skid_marks() {
  if (!skidmarks_) return;
  const bool moving = body_ && body_->velocity().length() > 1;
  for (car::Wheel w : {FL, FR, RL, RR}) {
    vk::WheelCollider* wc = wheel(w);
    vk::WheelHit hit;
    const bool grounded = wc && wc->get_ground_hit(hit);
    const bool slipping = grounded && (std::fabs(hit.forward_slip) > 0.5f ||
                                       std::fabs(hit.sideways_slip) > wc->sideways_friction.extremum_slip);
    last_skid_[w] = moving && slipping ? skidmarks_->add_mark(hit.point, hit.normal, last_skid_[w]) : -1;
  }
}

float RovakCarControllerV2::skid_volume() const { return skidSound ? skidSound->volume : 0; }

void RovakCarControllerV2::sounds() {
  float max_slip = 0;
  const float slip = slip_volume(*this, max_slip);
  if (skidSound) skidSound->volume = IN_WATER == 1 ? 0 : slip;
  if (windSound) {
    windSound->volume = vk::lerp(0, maxWindSoundVolume, maxspeed > 0 ? vk::clamp01(speed / maxspeed) : 0);
    windSound->pitch = vk::Random::range(0.9f, 1.1f);
  }
  if (brakeSound) {
    vk::WheelCollider* fl = wheel(FL);
    const float squeal = vk::clamp01((brakes_[FL] + brakes_[FR]) / (2 * brake)) *
                         vk::clamp01(vk::lerp(0, 1, (fl ? fl->rpm() : 0) / 50));
    brakeSound->volume =
        reverseGear || DIRT_ZONE_state::GRAZZ || IN_WATER == 1 ? 0 : vk::lerp(0, maxBrakeSoundVolume, squeal);
  }
  if (engineSound) {
    engineSound->pitch = std::clamp(engine_pitch_, 0.0f, 3.0f);
    engineSound->volume =
        engineRunning ? maxEngineSoundVolume * vk::lerp(0.4f, 1.0f, vk::clamp01(gasInput)) : 0;
  }
}

void RovakCarControllerV2::smoke() {
  if (!exhaustSmoke) return;
  const bool off = !engineRunning || speed >= 20 || DIRT_ZONE_state::GRAZZ || IN_WATER == 1;
  play_particles(exhaustSmoke, !off);
  if (off) return;
  const bool idle = gasInput <= 0.05f;
  exhaustSmoke->emission_rate = idle ? 5 : 25;
  exhaustSmoke->start_speed = idle ? 1 : 5;
  exhaustSmoke->start_size = idle ? 3 : 5;
}

void RovakCarControllerV2::lights() {
  if (scene() != scenes::kRally && DEFORM_ == 1) {
    if (RovakCamManager::DEFORM == 1 && brakeLightInput > 0.5f && speed > 38) RovakCamManager::DEFORM2 = 1;
    if (RovakCamManager::DEFORM3 == 1) headLightsOn = false;
  }
  const float target = brakeInput > 0.1f ? 1.0f : headLightsOn ? 0.3f : 0.0f;
  brakeLightInput = vk::move_towards(brakeLightInput, target, 50 * vk::Time::delta());
  const bool rear_broken = RovakCamManager::DEFORM2 == 1;
  for (auto& l : headLights)
    if (l) l->set_enabled(headLightsOn);
  for (auto& l : brakeLights)
    if (l) {
      l->set_enabled(!rear_broken && brakeLightInput > 0);
      l->intensity = brakeLightInput;
    }
  for (auto& l : reverseLights)
    if (l) l->set_enabled(!rear_broken && reverseGear);
}

void RovakCarControllerV2::flip_recovery() {
  if (!body_ || body_->is_kinematic || speed >= 5) {
    flip_timer_ = 0;
    return;
  }
  const float roll = transform().euler_angles().z;
  if (roll <= 60 || roll >= 300) {
    flip_timer_ = 0;
    return;
  }
  flip_timer_ += vk::Time::delta();
  if (flip_timer_ < 3) return;
  flip_timer_ = 0;
  transform().set_position_and_rotation(transform().position() + Vec3{0, 3, 0}, vk::Quat::identity());
  body_->set_angular_velocity({});
}

void RovakCarControllerV2::dashboard() {
  if (!dash_ || !canControl) return;
  if (every(5)) dash_->RPM = engineRPM;
  dash_->KMH = speed;
  vk::WheelCollider* fl = wheel(FL);
  dash_->Gear = fl && fl->rpm() < -10 ? -1.0f : float(currentGear);
  dash_->NGear = changingGear;
  dash_->ABS = ABSAct;
  dash_->ESP = ESPAct;
  dash_->Park = handbrakeInput > 0.1f;
  dash_->Headlights = headLightsOn;
  if (dash_->RPMNeedle) dash_->RPMNeedle->transform().set_local_euler_angles({0, 0, -engineRPM / 50});
  if (dash_->KMHNeedle && speed < 125)
    dash_->KMHNeedle->transform().set_local_euler_angles({0, 0, -speed * 2.22f});
  if (scene() != scenes::kDrag) return;
  if (currentGear >= 4) {
    PEREGREV::SHIFT = 0;
    return;
  }
  const float rpm = dash_->RPM;
  int shift = 0;
  if (rpm > maxEngineRPM - 3000) shift = 2;
  if (rpm > maxEngineRPM - 2000) shift = 1;
  if (rpm > maxEngineRPM) shift = 3;
  PEREGREV::SHIFT = shift;
  if (gasInput > 0.8f && BOOST_ <= 1 && skid_volume() == 0 && engineRPM > maxEngineRPM - 50)
    PEREGREV::PRERGREv = 1;
}

void RovakCarControllerV2::chassis_lean() {
  if (!body_ || sleepingRigid) return;
  follow_center_of_mass();
  if (!chassis) return;
  const float dt = vk::Time::delta();
  const Vec3 w = transform().inverse_transform_direction(body_->angular_velocity());
  // Turning one way the lean follows the yaw rate; turning the other it leans to the side the rear
  // slides to.
  float yaw_lean = w.y * chassisHorizontalLean;
  vk::WheelHit hit;
  vk::WheelCollider* rr = wheel(RR);
  if (w.y < 0 && rr && rr->get_ground_hit(hit)) yaw_lean = std::copysign(yaw_lean, hit.sideways_slip);
  verticalLean = std::clamp(ease(verticalLean, w.x * chassisVerticalLean, 3 * dt), -3.0f, 3.0f);
  horizontalLean = std::clamp(ease(horizontalLean, yaw_lean, 3 * dt), -3.0f, 3.0f);
  if (!std::isfinite(verticalLean) || !std::isfinite(horizontalLean)) return;
  chassis->transform().set_local_rotation(chassis_rest_ * vk::Quat::euler(verticalLean, 0, horizontalLean));
}
