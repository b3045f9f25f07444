#pragma once
// The car controller of the player car and of the AI-driven cars. Its class-wide fields publish the
// player car's state to the scene manager, events, missions, traffic, cockpit and cameras.
// The source is split by concern: start-up and the frame order here, then RovakCarControllerV2_input,
// _engine (engine and gearbox), _wheels (grip, steering, brakes), _assists, _damage and _effects.
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "state/RovakCarControllerV2_state.h"
#include "vehicle/CarModel.h"

class RovakMobileButtons;
class RovakDashboardInputs;
class RovakSkidmarks;
namespace vk {
class Rigidbody;
}

class RovakCarControllerV2 : public vk::Component, public RovakCarControllerV2_state {
  VK_COMPONENT(RovakCarControllerV2)

  using WheelType = car::WheelType;
  using GroundMaterial = car::GroundMaterial;

  // --- who drives ---
  bool AIController = false;  // an AI racer drives this car; player-only rules are skipped
  bool canControl = true;
  bool mobileController = true;  // touch controls feed the inputs (the keyboard still works on a desktop)

  // --- inputs ---
  float gasInput = 0, brakeInput = 0, steerInput = 0, handbrakeInput = 0, clutchInput = 0;
  float boostInput = 1, fuelInput = 1;

  // --- engine and gearbox ---
  bool canEngineStall = true, autoReverse = true, automaticGear = true, runEngineAtAwake = true;
  bool engineRunning = false, engineStarting = false;
  int currentGear = 0, totalGears = 6;
  bool reverseGear = false, changingGear = false;
  float engineRPM = 0, minEngineRPM = 1000, maxEngineRPM = 7000;
  float gearShiftingDelay = 0.35f;
  std::vector<float> gearSpeed;                     // change speed of each gear, km/h
  std::vector<car::TorqueCurve> engineTorqueCurve;  // torque factor of each gear over wheel speed
  float speed = 0;                                  // km/h
  float maxspeed = 220, engineTorque = 3000, brake = 4000;
  WheelType _wheelTypeChoise = WheelType::RWD;
  GroundMaterial _groundMaterial = GroundMaterial::Asphalt;

  // --- steering ---
  float steerAngle = 40, highspeedsteerAngle = 10, highspeedsteerAngleAtspeed = 80;
  bool applyCounterSteering = false;
  float steerHelper = 0.1f;

  // --- aids and body forces ---
  float antiRoll = 5000, downForce = 25;
  bool ABS = true, TCS = true, ESP = true, steeringHelper = true;
  float ABSThreshold = 0.35f, TCSThreshold = 0.25f, TCSStrength = 1, ESPThreshold = 0.25f, ESPStrength = 0.5f;
  bool ABSAct = false, TCSAct = false, ESPAct = false;
  float gyroTiltMultiplier = 2;

  // --- condition and dents ---
  float CARCAS = 1;
  bool repaired = true, repairNow = false, useDamage = true;
  int DEFORM_ = 0, CNTRL = 0, GEAR_INT = 0;
  float damageRadius = 0.5f, randomizeVertices = 1, damageMultiplier = 1, maximumDamage = 0.4f;
  float minimumCollisionForce = 9, minimumVertDistanceForDamagedMesh = 0.002f;
  std::vector<vk::Ref<vk::MeshRenderer>> deformableMeshes;

  // --- chassis lean ---
  float chassisVerticalLean = 4, chassisHorizontalLean = 4;

  // --- on-screen steering wheel ---
  float steeringWheelMaximumsteerAngle = 270, steeringWheelResetPosSpeed = 10;
  float steeringWheelCenterDeadZoneRadius = 5, steeringWheelDefaultAlpha = 0.5f, steeringWheelActiveAlpha = 1;

  // --- wheels and car parts ---
  vk::Ref<vk::WheelCollider> FrontLeftWheelCollider, FrontRightWheelCollider, RearLeftWheelCollider,
      RearRightWheelCollider;
  vk::Ref<vk::GameObject> FrontLeftWheelTransform, FrontRightWheelTransform, RearLeftWheelTransform,
      RearRightWheelTransform;
  vk::Ref<vk::GameObject> COM, chassis, SteeringWheel;

  // --- surfaces ---
  vk::PhysicsMaterialRef asphaltPhysicsMaterial, grassPhysicsMaterial, sandPhysicsMaterial,
      ICEPhysicsMaterial;
  vk::ClipRef asphaltSkidClip, grassSkidClip, sandSkidClip, SNOW1SkidClip, SNOW2SkidClip, SNOW3SkidClip;
  vk::Ref<vk::ParticleSystem> wheelSlipAsphalt, wheelSlipSand, wheelSlipGrass, wheelSlipSNOW1, wheelSlipSNOW2,
      wheelSlipSNOW3, exhaustSmoke, contactSparkle;

  // --- sounds ---
  vk::Ref<vk::AudioSource> engineSound, windSound, brakeSound, skidSound;
  vk::ClipRef engineStartClip;
  std::vector<vk::ClipRef> gearShiftingClips, crashClips;
  float maxEngineSoundPitch = 1.75f, minEngineSoundPitch = 0.75f, maxEngineSoundVolume = 1;
  float maxWindSoundVolume = 0.1f, maxBrakeSoundVolume = 0.35f, maxCrashSoundVolume = 1,
        maxGearShiftingSoundVolume = 0.3f;

  // --- lights ---
  bool headLightsOn = false;
  std::vector<vk::Ref<vk::Light>> headLights, brakeLights, reverseLights;

  // --- working values (read by the dashboard, tests and other cars) ---
  float wheelRPMToSpeed = 0, acceleration = 0, lastVelocity = 0, driftAngle = 0;
  bool driftingNow = false, canGoReverseNow = true, sleepingRigid = false;
  float oldRotation = 0, verticalLean = 0, horizontalLean = 0, brakeLightInput = 0;
  float steeringWheelAngle = 0;  // the on-screen wheel, degrees
  vk::Vec3 localVector;

  void fields(vk::FieldVisitor& v) override;
  static void handlers(vk::Handlers<RovakCarControllerV2>& h) {
    h("SET_UPGRADE", &RovakCarControllerV2::SET_UPGRADE);
    h("REPAIR", &RovakCarControllerV2::REPAIR);
    h("SHIFT_UP", &RovakCarControllerV2::SHIFT_UP);
    h("SHIFT_DOWN", &RovakCarControllerV2::SHIFT_DOWN);
    h("KillOrStartEngine", &RovakCarControllerV2::KillOrStartEngine);
  }

  void on_create() override;
  void on_start() override;
  void on_update() override;
  void on_fixed_update() override;
  void on_collision(const vk::Collision& c) override;

  void SET_UPGRADE();
  void REPAIR();
  void SHIFT_UP();
  void SHIFT_DOWN();
  void KillOrStartEngine();

  // The skid sound's volume: the slip measure of drift detection.
  float skid_volume() const;
  vk::WheelCollider* wheel(car::Wheel w) const;
  vk::Rigidbody* body() const { return body_; }
  const float* motor_torques() const { return motor_; }
  const float* brake_torques() const { return brakes_; }

 private:
  // start-up
  void read_settings();
  void setup_controls();
  vk::Routine start_engine();
  vk::Routine shift_to(int gear);
  // every frame
  void every_15th_frame();
  void event_control_lock();
  void drift_detection();
  void keyboard_input();
  void gearbox();
  void clutch();
  void align_wheels();
  void surfaces();
  void wheel_grip();
  void skid_marks();
  void sounds();
  void smoke();
  void lights();
  void flip_recovery();
  void dashboard();
  void chassis_lean();
  void follow_center_of_mass();
  void repair_step();
  // every physics step
  void touch_input();
  void steering_wheel_widget();
  void engine_model();
  void drag();
  void motor();
  void brakes();
  void anti_roll();
  void yaw_assist_and_air();
  void drift_measures();
  void steer();
  void steer_helper();
  void esp();
  float abs_filter(car::Wheel w, float torque);
  void set_brake(car::Wheel w, float torque);
  // crashes
  void crash_wear();
  void dent(const vk::Collision& c, vk::Vec3 hit_velocity);
  void button_reset();
  bool is_player() const { return !AIController; }

  vk::Rigidbody* body_ = nullptr;
  RovakMobileButtons* buttons_ = nullptr;
  RovakDashboardInputs* dash_ = nullptr;
  float default_steer_angle_ = 40;
  bool grip_read_ = false;
  std::string grip_surface_;  // the surface grip_stiffness_ was read for
  float grip_stiffness_ = 1;
  float motor_[4] = {0, 0, 0, 0};
  float brakes_[4] = {0, 0, 0, 0};
  float engine_pitch_ = 0;
  float flip_timer_ = 0;
  bool keyboard_active_ = false;
  bool dent_sleep_ = true;
  float last_touch_bearing_ = 0;
  bool touch_was_down_ = false;
  std::vector<std::vector<vk::Vec3>> undamaged_;  // per deformable mesh
  vk::Quat chassis_rest_, steering_wheel_rest_;
  vk::Quat wheel_offset_[4];
  bool wheel_offset_set_[4] = {false, false, false, false};
  bool lock_held_ = false;  // the event countdown holds the controls
  bool abs_released_ = false;
  float speed_before_step_ = 0;          // km/h at the start of the last physics step
  vk::Ref<RovakSkidmarks> skidmarks_;    // the scene's, if it has one
  int last_skid_[4] = {-1, -1, -1, -1};  // each wheel's trail
};
