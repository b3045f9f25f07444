#pragma once
// A traffic car: follows its map's loop of lane waypoints at a capped, low speed with simple
// wheel physics, blind to what is ahead (no sensing keeps it cheap), and stops for good after a
// hard hit.
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

class AI_Traffic_Car_PRO : public vk::Component {
  VK_COMPONENT(AI_Traffic_Car_PRO)
  bool INVER = false;  // follow "WAYpoints_INVER" instead of "WAYpoints"
  vk::Vec3 RPWaypoint;  // the current target in the car's frame
  vk::Ref<vk::WheelCollider> F_L_Wheel, F_R_Wheel, B_L_Wheel, B_R_Wheel;
  vk::Ref<vk::GameObject> BreakeLight;
  vk::Ref<vk::GameObject> waypoint;  // the chosen waypoint container
  float EngineMoment = 350;          // N·m on each wheel
  float Speed = 0;                   // m/s, whole numbers
  float MaxSpeed = 1;                // m/s
  int currentWaypoint = 0;
  float inputSteer = 0;
  bool Can_DRIVE = true;
  std::vector<vk::Vec3> waypoints_transf;  // the container, then its shown descendants
  vk::Ref<vk::AudioSource> ENGINE_AUDIO;
  vk::Ref<vk::Rigidbody> RIGID;

  static constexpr float kStopImpact = 7;       // m/s of impact that stops a car for good
  static constexpr float kHoldBrake = 8155;     // N·m on each wheel of a stopped car
  static constexpr float kSteerDegrees = 30;
  static constexpr float kWaypointReach = 8;    // m

  void fields(vk::FieldVisitor& v) override;
  static void handlers(vk::Handlers<AI_Traffic_Car_PRO>& h) { h("STOP", &AI_Traffic_Car_PRO::STOP); }
  void on_enable() override;
  void on_disable() override;
  void on_start() override;
  void on_fixed_update() override;
  void on_collision(const vk::Collision& c) override;
  void STOP();

  // The traffic cars on the road now.
  static const std::vector<AI_Traffic_Car_PRO*>& live() { return live_; }

 private:
  void steer_to_waypoint();
  void wheels(float motor, float brake);
  void halt();
  static inline std::vector<AI_Traffic_Car_PRO*> live_;
};
