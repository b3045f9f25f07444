#include "events/AIRacer.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "events/EventLevels.h"
#include "events/RovakAIBrakeZone.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "velkor/ids.h"

using vk::Vec3;

void AIRacer::fields(vk::FieldVisitor& v) {
  v("carController", carController);
  v("rigid", rigid);
  v("waypointsContainer", waypointsContainer);
  v("currentWaypoint", currentWaypoint);
  v("obstacleLayers", obstacleLayers);
  v("wideRayLength", wideRayLength);
  v("tightRayLength", tightRayLength);
  v("sideRayLength", sideRayLength);
  v("newInputSteer", newInputSteer);
  v("raycasting", raycasting);
  v("ignoreWaypointNow", ignoreWaypointNow);
  v("resetTime", resetTime);
  v("steerInput", steerInput);
  v("motorInput", motorInput);
  v("brakeInput", brakeInput);
  v("limitSpeed", limitSpeed);
  v("maximumSpeed", maximumSpeed);
  v("smoothedSteer", smoothedSteer);
  v("maximumSpeedInBrakeZone", maximumSpeedInBrakeZone);
  v("inBrakeZone", inBrakeZone);
  v("lap", lap);
  v("totalWaypointPassed", totalWaypointPassed);
  v("nextWaypointPassRadius", nextWaypointPassRadius);
  v("navigator", navigator);
  v("navigatorObject", navigatorObject);
}

bool AIRacer::in_drag_scene() { return vk::engine().scene_index() == scenes::kDrag; }

void AIRacer::on_create() {
  if (!carController) carController = get_component<RovakCarControllerV2>();
  if (!rigid) rigid = get_component<vk::Rigidbody>();
  if (auto* car = carController.get()) {
    car->AIController = true;
    car->canEngineStall = false;
    car->autoReverse = true;
  }
}

RovakAIWaypointsContainer* AIRacer::pick_route() {
  return engine().find_component<RovakAIWaypointsContainer>();
}

// The agent gets its own child object, so it can sit at the front axle while the car's own
// transform is left alone. A route that is already set is kept.
void AIRacer::on_start() {
  if (!waypointsContainer) waypointsContainer = pick_route();
  vk::GameObject* nav = engine().create_object("Navigator", &game_object());
  nav->transform().set_local_position({});
  auto* agent = nav->add_component<vk::NavAgent>();
  agent->radius = 1;
  agent->speed = 1;
  agent->height = 1;
  agent->avoidance_priority = 99;
  navigatorObject = nav;
  navigator = agent;
}

Vec3 AIRacer::front_left_local() const {
  auto* car = carController.get();
  auto* fl = car ? car->FrontLeftWheelCollider.get() : nullptr;
  return fl ? fl->transform().local_position() : Vec3{};
}

// The wheel's x is dropped, which keeps the agent on the car's centre line. With no wheel the
// position is zero, the car's origin.
void AIRacer::place_navigator() {
  if (!navigatorObject) return;
  const Vec3 fl = front_left_local();
  navigatorObject->transform().set_local_position({0, fl.y, fl.z});
}

void AIRacer::on_update() {
  const Style s = style();
  // The style picks one of the two hooks, so the placement happens at most once a frame. An
  // interval of 3 places it on frames 0, 3, 6; it must not be zero, as it is a divisor.
  if (!s.place_after_updates && vk::Time::frame_count() % s.navigator_every == 0) place_navigator();
}

void AIRacer::on_late_update() {
  const Style s = style();
  if (s.place_after_updates && vk::Time::frame_count() % s.navigator_every == 0) place_navigator();
}

void AIRacer::on_fixed_update() {
  if (!carController || !gate_open()) return;
  drive();
}

void AIRacer::drive() {
  auto* route = waypointsContainer.get();
  if (!route) {
    vk::log::warn("Waypoints Container Couldn't Found!");
    return;
  }
  if (route->waypoints.empty()) {
    vk::log::warn("Waypoints Container Doesn't Have Any Waypoints!");
    return;
  }
  const Style s = style();
  navigate();
  if (s.rays.cast) obstacle_rays(s.rays);
  apply();
  recover(s.stuck);
}

void AIRacer::navigate() {
  RovakCarControllerV2& car = *carController;
  auto& points = waypointsContainer->waypoints;
  // An index set from outside may be out of range. The clamp needs at least one waypoint, which
  // drive checks first.
  currentWaypoint = std::clamp(currentWaypoint, 0, int(points.size()) - 1);
  vk::GameObject* wp = points[size_t(currentWaypoint)].get();
  const Vec3 here = transform().position();
  // A waypoint whose object is gone becomes the car's own position: its distance is zero, so a
  // style that passes waypoints moves on to the next. Height is levelled out, so only the flat
  // distance counts.
  Vec3 goal = wp ? wp->transform().position() : here;
  goal.y = here.y;
  const Vec3 target = transform().inverse_transform_point(goal);

  float route_steer = 0;
  if (auto* agent = navigator.get()) {
    agent->set_destination(goal);
    // In the car's axes, x is the sideways part of the wanted velocity. The factor 1.5 gives full
    // lock from about 0.67 upwards.
    const Vec3 wish = transform().inverse_transform_direction(agent->desired_velocity());
    route_steer = std::clamp(1.5f * wish.x, -1.0f, 1.0f);
  }
  const float speed = car.speed;
  // Backing up turns the nose the other way, so both steering parts change sign.
  if (car.reverseGear)
    steerInput = -route_steer - newInputSteer;
  else
    steerInput = newInputSteer + (ignoreWaypointNow ? 0 : route_steer);
  steerInput = std::clamp(steerInput, -1.0f, 1.0f);

  const float zone = std::max(maximumSpeedInBrakeZone, 1.0f);  // a zero target means a full stop
  // With a target of 50, a speed of 80 brakes at (80 - 50) / 50 = 0.6 and gives no gas; at 25
  // there is no brake and half gas. Outside zones, only steering at 25 km/h or more brakes, by a
  // quarter at most.
  if (inBrakeZone)
    brakeInput = lerp01(0, 1, (speed - maximumSpeedInBrakeZone) / zone);
  else if (speed >= 25)
    brakeInput = lerp01(0, 0.25f, std::fabs(steerInput));
  else
    brakeInput = 0;

  if (car.changingGear)
    motorInput = 0;
  else if (inBrakeZone)
    motorInput = lerp01(1, 0, speed / zone);
  else if (speed >= 10)
    motorInput = std::clamp(1 - std::fabs(route_steer), 0.5f, 1.0f) - 0.5f * std::fabs(newInputSteer);
  else
    motorInput = 1;

  // Passing the last waypoint wraps to the first and counts a lap, while the total keeps growing.
  if (style().passes_waypoints && target.length() < float(nextWaypointPassRadius)) {
    ++currentWaypoint;
    ++totalWaypointPassed;
    if (currentWaypoint >= int(points.size())) {
      currentWaypoint = 0;
      ++lap;
    }
  }
}

void AIRacer::obstacle_rays(const Rays& r) {
  auto* fl = carController->FrontLeftWheelCollider.get();
  const Vec3 local = transform().local_position();
  const float y = fl ? fl->transform().position().y : transform().position().y;
  const Vec3 origin{local.x, y, local.z};
  // Turn (degrees right of forward), length and the steer a hit right at the car gives.
  const struct {
    float turn, length, near;
  } fan[] = {{r.wide_deg, float(wideRayLength), -r.wide_k}, {-r.wide_deg, float(wideRayLength), r.wide_k},
             {r.tight_deg, float(tightRayLength), -1},      {-r.tight_deg, float(tightRayLength), 1},
             {90, float(sideRayLength), -1},                {-90, float(sideRayLength), 1}};
  const Vec3 forward = transform().forward(), right = transform().right();
  vk::RayCast casts[std::size(fan)];
  for (size_t i = 0; i < std::size(fan); ++i) {
    const float a = fan[i].turn * 3.14159265f / 180;
    casts[i].origin = origin;
    casts[i].direction = forward * std::cos(a) + right * std::sin(a);
    casts[i].max_distance = fan[i].length;
  }
  vk::Physics::raycast_past(game_object(), casts, std::uint32_t(obstacleLayers), vk::QueryTriggers::Ignore);
  raycasting = false;
  float sum = 0;
  for (size_t i = 0; i < std::size(fan); ++i) {
    raycasting = raycasting || casts[i].hit;
    sum += casts[i].hit ? lerp01(fan[i].near, 0, casts[i].result.distance / fan[i].length) : 0.0f;
  }
  newInputSteer = raycasting ? sum : 0;
  ignoreWaypointNow = raycasting && std::fabs(sum) > 0.5f;
}

void AIRacer::apply() {
  RovakCarControllerV2& car = *carController;
  float gas = car.reverseGear ? 0 : motorInput;
  // The limiter acts only in the last tenth: with a maximum of 100, gas is untouched up to 90,
  // halved at 95 and zero at 100.
  if (limitSpeed) gas *= vk::clamp01(vk::lerp(10, 0, vk::clamp01(car.speed / maximumSpeed)));
  car.gasInput = gas;
  // The controller's present steering is the starting point, so a physics step of 0.02 s closes 30
  // % of the gap.
  car.steerInput = smoothedSteer ? lerp01(car.steerInput, steerInput, 15 * vk::Time::delta()) : steerInput;
  // In reverse the brake input is what drives the car backwards, so it receives the motor value.
  car.brakeInput = car.reverseGear ? motorInput : brakeInput;
  // The controller pulls the handbrake while it holds the car (countdown, phone menu) and only
  // the player's inputs let it go again.
  car.handbrakeInput = 0;
}

// One timer serves both limits. With kRaceStuck, reverse engages when it reaches 4 s and ends at 6
// s, after 2 more slow seconds, or earlier at 25 km/h. The minimum of -1 lets a standing car count
// as slow. The timer pauses between the speed limits and is cleared only on going forward.
void AIRacer::recover(const Stuck& s) {
  RovakCarControllerV2& car = *carController;
  const float speed = car.speed;
  const float forward = rigid ? transform().inverse_transform_direction(rigid->velocity()).z : 0;
  const bool slow = speed > s.min_speed && (s.max_inclusive ? speed <= s.max_speed : speed < s.max_speed);
  if (slow && (!s.needs_slow_forward || forward < 1)) resetTime += vk::Time::delta();
  if (resetTime >= s.reverse_after && !car.reverseGear) {
    car.reverseGear = true;
    // Reverse takes no gas: left on, the gearbox would shift straight back into first.
    car.gasInput = 0;
    // The inputs for this step were already written by apply for a forward gear, so they are
    // swapped here too.
    car.brakeInput = motorInput;
  }
  const bool fast = s.forward_at_equal ? speed >= s.forward_speed : speed > s.forward_speed;
  if (resetTime >= s.forward_after || fast) {
    car.reverseGear = false;
    resetTime = 0;
  }
}

// The zone entered last sets the target speed, which navigate uses from the next physics step it
// runs.
void AIRacer::on_trigger_enter(vk::Collider& other) {
  if (auto* zone = other.get_component<RovakAIBrakeZone>()) {
    inBrakeZone = true;
    maximumSpeedInBrakeZone = zone->targetSpeed;
  }
}

void AIRacer::on_trigger_exit(vk::Collider& other) {
  if (other.get_component<RovakAIBrakeZone>()) {
    inBrakeZone = false;
    maximumSpeedInBrakeZone = 0;
  }
}
