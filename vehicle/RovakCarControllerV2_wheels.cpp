// Wheels and grip: wheel meshes, ground surfaces, friction, steering and brakes.
#include "vehicle/RovakCarControllerV2.h"

#include "platform/physics/Collider.h"
#include "state/GAME_MANAGER_state.h"
#include "state/LOCATION_MANAGER_state.h"
#include "state/MINIGAME_ZONE_state.h"
#include "vehicle/RovakCarControllerV2_parts.h"

using namespace car_parts;

void RovakCarControllerV2::align_wheels() {
  const vk::Ref<vk::GameObject>* meshes[4] = {&FrontLeftWheelTransform, &FrontRightWheelTransform,
                                              &RearLeftWheelTransform, &RearRightWheelTransform};
  for (car::Wheel w : {FL, FR, RL, RR}) {
    vk::WheelCollider* wc = wheel(w);
    vk::GameObject* mesh = meshes[w]->get();
    if (!wc || !mesh) continue;
    if (!wheel_offset_set_[w]) {
      // Keeps how the mesh sits on its wheel (a cylinder lies on its side).
      wheel_offset_[w] = wc->transform().rotation().inverse() * mesh->transform().rotation();
      wheel_offset_set_[w] = true;
    }
    Vec3 p;
    vk::Quat q;
    wc->get_world_pose(p, q);
    mesh->transform().set_position_and_rotation(p, q * wheel_offset_[w]);
  }
}

void RovakCarControllerV2::wheel_grip() {
  const vk::PhysicsMaterialRef* surface = &asphaltPhysicsMaterial;
  if (_groundMaterial == GroundMaterial::Grass) surface = &grassPhysicsMaterial;
  if (_groundMaterial == GroundMaterial::Sand) surface = &sandPhysicsMaterial;
  if (!grip_read_ || surface->name != grip_surface_) {  // the catalogue is read when the surface changes
    grip_read_ = true;
    grip_surface_ = surface->name;
    grip_stiffness_ =
        surface->empty() ? 1.0f : vk::PhysicsMaterial::find(surface->name).static_friction * 1.666f;
  }
  const float stiffness = grip_stiffness_;
  const float dt = vk::Time::delta();
  for (car::Wheel w : {FL, FR, RL, RR}) {
    vk::WheelCollider* wc = wheel(w);
    if (!wc || !wc->is_grounded()) continue;
    wc->forward_friction.stiffness = stiffness;
    wc->sideways_friction.stiffness = stiffness;
    if (!is_player() || GAME_MANAGER_state::grazz_alpha >= 1 || speed <= 20) continue;
    if (_groundMaterial == GroundMaterial::Sand) GAME_MANAGER_state::grazz_alpha += dt / 15;
    if (_groundMaterial == GroundMaterial::Grass && LOCATION_MANAGER_state::CURRENT_MAP == kSnowMap)
      GAME_MANAGER_state::grazz_alpha += dt / 45;
  }
}

void RovakCarControllerV2::surfaces() {
  vk::WheelHit hit;
  vk::WheelCollider* rl = wheel(RL);
  if (rl && rl->get_ground_hit(hit) && hit.collider) {
    const std::string& name = hit.collider->material_name();
    if (!asphaltPhysicsMaterial.empty() && name == asphaltPhysicsMaterial.name)
      _groundMaterial = GroundMaterial::Asphalt;
    else if (!grassPhysicsMaterial.empty() && name == grassPhysicsMaterial.name)
      _groundMaterial = GroundMaterial::Grass;
    else if (!sandPhysicsMaterial.empty() && name == sandPhysicsMaterial.name)
      _groundMaterial = GroundMaterial::Sand;
  }
  const bool snow = LOCATION_MANAGER_state::CURRENT_MAP == kSnowMap;
  const vk::ClipRef* clip = &asphaltSkidClip;
  if (_groundMaterial == GroundMaterial::Grass) clip = &grassSkidClip;
  if (_groundMaterial == GroundMaterial::Sand)
    clip = snow ? (MINIGAME_ZONE_state::IN_DRIFT_GAME ? &SNOW3SkidClip : &SNOW2SkidClip) : &sandSkidClip;
  float max_slip = 0;
  const float volume = slip_volume(*this, max_slip);
  if (skidSound) {
    if (skidSound->clip != *clip) {
      skidSound->clip = *clip;
      skidSound->loop = true;
      skidSound->play();
    }
    skidSound->pitch = snow ? 1.4f : 1.0f;
  }
  ON_ICE = snow && _groundMaterial == GroundMaterial::Sand && volume > 0;
  // Slip particles of the surface under the car.
  const bool loose = _groundMaterial == GroundMaterial::Sand || _groundMaterial == GroundMaterial::Grass;
  const bool emit = max_slip > 0.35f || (loose && speed > 20);
  play_particles(wheelSlipAsphalt, emit && _groundMaterial == GroundMaterial::Asphalt);
  play_particles(snow ? wheelSlipSNOW2 : wheelSlipSand, emit && _groundMaterial == GroundMaterial::Sand);
  play_particles(snow ? wheelSlipSNOW1 : wheelSlipGrass, emit && _groundMaterial == GroundMaterial::Grass);
}

void RovakCarControllerV2::steer() {
  const float input = steerInput + (applyCounterSteering ? driftAngle : 0);
  const float angle = std::clamp(steerAngle * input, -steerAngle, steerAngle);
  if (auto* w = wheel(FL)) w->steer_angle = angle;
  if (auto* w = wheel(FR)) w->steer_angle = angle;
}

void RovakCarControllerV2::set_brake(car::Wheel w, float torque) {
  brakes_[w] = torque;
  if (auto* wc = wheel(w)) wc->brake_torque = torque;
}

float RovakCarControllerV2::abs_filter(car::Wheel w, float torque) {
  if (!ABS || handbrakeInput > 0.1f) return torque;
  vk::WheelHit hit;
  vk::WheelCollider* wc = wheel(w);
  if (wc && wc->get_ground_hit(hit) && std::fabs(hit.forward_slip) * brakeInput >= ABSThreshold) {
    abs_released_ = true;
    return 0;
  }
  return torque;
}

void RovakCarControllerV2::brakes() {
  float t[4] = {brakes_[FL], brakes_[FR], brakes_[RL], brakes_[RR]};
  car::brake_torques(brake, brakeInput, handbrakeInput, reverseGear, automaticGear, t);
  abs_released_ = false;
  for (car::Wheel w : {FL, FR, RL, RR}) set_brake(w, abs_filter(w, t[w]));
  ABSAct = abs_released_;
}
