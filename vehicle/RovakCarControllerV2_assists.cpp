// Driving aids and body forces: anti-roll, the yaw and air assists, ESP, steering help and drift.
#include "vehicle/RovakCarControllerV2.h"

#include "platform/physics/Rigidbody.h"
#include "state/DRIFT_SCORES_state.h"
#include "state/MINIGAME_ZONE_state.h"
#include "vehicle/RovakCarControllerV2_parts.h"

using namespace car_parts;

void RovakCarControllerV2::drift_detection() {
  const float skid = skid_volume();
  auto check = [&](float a, float b) {
    if (my_speed > a && skid > 0.65f)
      DRIFT_SCORES_state::DRIFTING = 1;
    else if (skid == 0)
      DRIFT_SCORES_state::DRIFTING = 0;
    if (skid > 0 && my_speed < b) DRIFT_SCORES_state::DRIFTING = 2;
  };
  if (MINIGAME_ZONE_state::IN_DRIFT_GAME) check(20, 15);
  if (scene() == scenes::kDrift) check(50, 45);
}

void RovakCarControllerV2::anti_roll() {
  auto axle = [this](car::Wheel l, car::Wheel r) {
    vk::WheelCollider* left = wheel(l);
    vk::WheelCollider* right = wheel(r);
    if (!left || !right) return;
    auto travel = [](vk::WheelCollider& w, vk::WheelHit& hit) {
      if (!w.get_ground_hit(hit) || w.suspension_distance <= 0) return 1.0f;
      const Vec3 local = w.transform().inverse_transform_point(hit.point) - w.center;
      return (-local.y - w.radius) / w.suspension_distance;
    };
    vk::WheelHit hl, hr;
    const float tl = travel(*left, hl), tr = travel(*right, hr);
    const float force = (tl - tr) * antiRoll;
    if (left->is_grounded())
      body_->add_force_at_position(left->transform().up() * -force, left->transform().position());
    if (right->is_grounded())
      body_->add_force_at_position(right->transform().up() * force, right->transform().position());
  };
  axle(FL, FR);
  axle(RL, RR);
}

void RovakCarControllerV2::yaw_assist_and_air() {
  vk::WheelCollider* rl = wheel(RL);
  const bool grounded = rl && rl->is_grounded();
  if (grounded) {
    if (AIController) body_->add_relative_torque(Vec3::up() * steerInput * gasInput * 2000);
    if (_wheelTypeChoise == WheelType::DRIFT)
      body_->add_relative_torque(Vec3::up() * steerInput * gasInput * 5000);
  }
  if (!is_player() || game_object().layer == kNoJumpLayer || !rl) return;
  if (!grounded && in_air == 0) in_air = 1;
  if (grounded && in_air == 1) in_air = 2;
}

void RovakCarControllerV2::drift_measures() {
  vk::WheelHit hit;
  vk::WheelCollider* rr = wheel(RR);
  const float slip = rr && rr->get_ground_hit(hit) ? hit.sideways_slip : 0;
  driftAngle = speed > 50 ? slip : 0;
  driftingNow = std::fabs(slip) > 0.25f;
  if (_wheelTypeChoise == WheelType::DRIFT && scene() != scenes::kWorld) ABS = TCS = ESP = steeringHelper = false;
}

void RovakCarControllerV2::steer_helper() {
  if (!steeringHelper) return;
  for (car::Wheel w : {FL, FR, RL, RR}) {
    vk::WheelCollider* wc = wheel(w);
    if (!wc || !wc->is_grounded()) return;  // keeps the old yaw
  }
  const float yaw = transform().euler_angles().y;
  if (std::fabs(vk::delta_angle(oldRotation, yaw)) < 10) {
    const float turn = vk::delta_angle(oldRotation, yaw) * steerHelper;
    body_->set_velocity(vk::Quat::axis_angle(Vec3::up(), turn) * body_->velocity());
  }
  oldRotation = yaw;
}

void RovakCarControllerV2::esp() {
  if (scene() != scenes::kWorld || ON_ICE || !ESP) return;
  const float yaw_rate = transform().inverse_transform_direction(body_->angular_velocity()).y;
  if (yaw_rate == 0) return;
  const car::Wheel target = yaw_rate > 0 ? RL : RR;
  vk::WheelHit a, b;
  vk::WheelCollider* fl = wheel(FL);
  vk::WheelCollider* fr = wheel(FR);
  const float sum = (fl && fl->get_ground_hit(a) ? std::fabs(a.sideways_slip) : 0) +
                    (fr && fr->get_ground_hit(b) ? std::fabs(b.sideways_slip) : 0);
  if (sum > ESPThreshold) {
    ESPAct = true;
    set_brake(target, abs_filter(target, sum * brake * ESPStrength));
  } else {
    ESPAct = false;
  }
}
