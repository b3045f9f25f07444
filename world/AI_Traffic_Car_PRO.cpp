#include "world/AI_Traffic_Car_PRO.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"

VK_REGISTER(AI_Traffic_Car_PRO);

void AI_Traffic_Car_PRO::fields(vk::FieldVisitor& v) {
  v("INVER", INVER);
  v("RPWaypoint", RPWaypoint);
  v("F_L_Wheel", F_L_Wheel);
  v("F_R_Wheel", F_R_Wheel);
  v("B_L_Wheel", B_L_Wheel);
  v("B_R_Wheel", B_R_Wheel);
  v("BreakeLight", BreakeLight);
  v("waypoint", waypoint);
  v("EngineMoment", EngineMoment);
  v("Speed", Speed);
  v("MaxSpeed", MaxSpeed);
  v("currentWaypoint", currentWaypoint);
  v("inputSteer", inputSteer);
  v("Can_DRIVE", Can_DRIVE);
  v("waypoints_transf", waypoints_transf);
  v("ENGINE_AUDIO", ENGINE_AUDIO);
  v("RIGID", RIGID);
}

namespace {
void collect(const vk::GameObject& o, std::vector<vk::Vec3>& out) {
  for (const vk::GameObject* c : o.children()) {
    if (!c->active_in_hierarchy()) continue;
    out.push_back(c->transform().position());
    collect(*c, out);
  }
}
}  // namespace

// A pooled car is a new car each time it is taken: it drives again, from rest.
void AI_Traffic_Car_PRO::on_enable() {
  live_.push_back(this);
  Can_DRIVE = true;
  if (RIGID) {
    RIGID->set_velocity({});
    RIGID->set_angular_velocity({});
  }
  if (ENGINE_AUDIO) ENGINE_AUDIO->set_enabled(true);
}

void AI_Traffic_Car_PRO::on_disable() { std::erase(live_, this); }

void AI_Traffic_Car_PRO::on_start() {
  waypoint = engine().find(INVER ? "WAYpoints_INVER" : "WAYpoints");
  RIGID = get_component<vk::Rigidbody>();
  if (auto* audio = ENGINE_AUDIO.get()) {
    audio->pitch = vk::Random::range(0.9f, 1.2f);
    audio->max_distance = 50;
  }
  waypoints_transf.clear();
  if (auto* w = waypoint.get()) {
    waypoints_transf.push_back(w->transform().position());
    collect(*w, waypoints_transf);
  }
  MaxSpeed = 8;
  if (auto* body = RIGID.get()) {
    body->automatic_center_of_mass = false;
    body->center_of_mass = {0, -0.5f, 0};
    body->mass = 700;
  }
}

void AI_Traffic_Car_PRO::wheels(float motor, float brake) {
  for (auto* w : {F_L_Wheel.get(), F_R_Wheel.get(), B_L_Wheel.get(), B_R_Wheel.get()}) {
    if (!w) continue;
    w->motor_torque = motor;
    w->brake_torque = brake;
  }
}

void AI_Traffic_Car_PRO::on_fixed_update() {
  vk::Rigidbody* body = RIGID.get();
  if (!body) return;
  Speed = std::nearbyint(body->velocity().length());  // ties to even under the default rounding
  if (!Can_DRIVE) {
    if (BreakeLight) BreakeLight->set_active(true);
    EngineMoment = 0;
    wheels(0, kHoldBrake);
    return;
  }
  EngineMoment = 550;
  const vk::Vec3 v = body->velocity();
  if (v.length() > MaxSpeed) body->set_velocity(v * (MaxSpeed / v.length()));
  steer_to_waypoint();
  if (BreakeLight && Speed > 1) BreakeLight->set_active(false);
  wheels(EngineMoment, 0);
  for (auto* w : {F_L_Wheel.get(), F_R_Wheel.get()})
    if (w) w->steer_angle = inputSteer * kSteerDegrees;
}

void AI_Traffic_Car_PRO::steer_to_waypoint() {
  if (waypoints_transf.empty()) return;
  const int n = int(waypoints_transf.size());
  if (currentWaypoint >= n || currentWaypoint < 0) currentWaypoint = n > 1 ? 1 : 0;
  vk::Vec3 target = waypoints_transf[size_t(currentWaypoint)];
  target.y = transform().position().y;
  RPWaypoint = transform().inverse_transform_point(target);
  const float d = RPWaypoint.length();
  inputSteer = d > 0 ? RPWaypoint.x / d : 0;
  if (d < kWaypointReach) {
    ++currentWaypoint;
    if (currentWaypoint >= n) currentWaypoint = 1;  // a loop: index 0 is the container
  }
}

void AI_Traffic_Car_PRO::halt() {
  if (ENGINE_AUDIO) ENGINE_AUDIO->set_enabled(false);
  Can_DRIVE = false;
  wheels(0, kHoldBrake);
}

void AI_Traffic_Car_PRO::on_collision(const vk::Collision& c) {
  if (!c.game_object || c.game_object->layer != 0 || Speed <= 1 || c.contacts.empty()) return;
  const vk::Vec3 n = c.contacts.front().normal;
  const vk::Vec3 u = transform().up();
  const vk::Vec3 v = c.relative_velocity * (1 - std::fabs(vk::dot(u, n)));
  const float len = v.length();
  const float impact = len > 0 ? len * std::fabs(vk::dot(n, v * (1 / len))) : 0;
  if (impact >= kStopImpact) halt();
}

void AI_Traffic_Car_PRO::STOP() {
  halt();
  set_enabled(false);
}
