#pragma once
// What the four AI driver variants share: every physics step the driver steers a car controller
// (marked as AI) along a waypoint route with a path agent, brakes for bends and brake zones, swerves
// round obstacles its rays see, respects a speed limit and backs off when stuck. The variants
// differ only in the constants and rules of Style and in when they drive (gate_open).
#include <cstdint>

#include "events/RovakAIWaypointsContainer.h"
#include "platform/core/Component.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/RovakCarControllerV2.h"

class AIRacer : public vk::Component {
 public:
  vk::Ref<RovakCarControllerV2> carController;  // on the same car; found there when not set
  vk::Ref<vk::Rigidbody> rigid;
  vk::Ref<RovakAIWaypointsContainer> waypointsContainer;  // found in the scene before the first frame
  int currentWaypoint = 0;
  int obstacleLayers = int(vk::Physics::kAllLayers);
  int wideRayLength = 20, tightRayLength = 20, sideRayLength = 3;
  float newInputSteer = 0;
  bool raycasting = false, ignoreWaypointNow = false;
  float resetTime = 0;
  float steerInput = 0, motorInput = 0, brakeInput = 0;
  bool limitSpeed = false;
  float maximumSpeed = 100;  // km/h
  bool smoothedSteer = true;
  float maximumSpeedInBrakeZone = 0;
  bool inBrakeZone = false;
  int lap = 0, totalWaypointPassed = 0;
  int nextWaypointPassRadius = 40;
  vk::Ref<vk::NavAgent> navigator;
  vk::Ref<vk::GameObject> navigatorObject;

  void fields(vk::FieldVisitor& v) override;
  void on_create() override;
  void on_start() override;
  void on_update() override;
  void on_late_update() override;
  void on_fixed_update() override;
  void on_trigger_enter(vk::Collider& other) override;
  void on_trigger_exit(vk::Collider& other) override;

 protected:
  struct Stuck {
    float min_speed, max_speed;  // km/h: the timer runs while min < speed and speed is under max
    bool max_inclusive;          // ... or at max
    bool needs_slow_forward;     // ... and only while the forward velocity is under 1 m/s
    float reverse_after, forward_after;
    float forward_speed;    // km/h at which the car drives forward again
    bool forward_at_equal;  // whether exactly forward_speed is enough
  };
  struct Rays {
    bool cast;
    float wide_deg, wide_k, tight_deg;
  };
  struct Style {
    Rays rays;
    bool passes_waypoints;
    Stuck stuck;
    int navigator_every;       // frames between navigator placements
    bool place_after_updates;  // false: placed in the frame's update
  };
  virtual Style style() const = 0;
  virtual bool gate_open() const = 0;
  // The route before the first frame; the scene's first one unless a variant has its own.
  virtual RovakAIWaypointsContainer* pick_route();

  static bool in_drag_scene();
  // Plain and variants 1 and 2: slow with no forward way for 4 s backs off; 6 s later, or at
  // 25 km/h, forward again.
  static constexpr Stuck kRaceStuck{-1, 15, true, true, 4, 6, 25, true};

 private:
  void drive();
  void navigate();
  void obstacle_rays(const Rays& r);
  void apply();
  void recover(const Stuck& s);
  void place_navigator();
  vk::Vec3 front_left_local() const;
};

// Interpolation with t clamped to 0..1, as the driver's formulas use it.
inline float lerp01(float a, float b, float t) { return a + (b - a) * vk::clamp01(t); }
