#include "vehicle/RovakCarControllerV2.h"

#include "platform/core/Registry.h"
#include "platform/physics/Rigidbody.h"
#include "profile/Prefs.h"
#include "state/DRIVER_XP_state.h"
#include "state/GAME_MANAGER_state.h"
#include "state/LOCATION_MANAGER_state.h"
#include "state/MISSION_MANAGER_state.h"
#include "state/WATER_CONTROL_state.h"
#include "vehicle/RovakCarControllerV2_parts.h"
#include "vehicle/RovakSkidmarks.h"
#include "vehicle/look.h"

VK_REGISTER(RovakCarControllerV2);

using namespace car_parts;

// Hands the configurable members to the visitor under their names. Working state such as brakes_,
// motor_ and last_skid_ is not passed, and a new member stays unknown to the visitor until it is
// added here.
void RovakCarControllerV2::fields(vk::FieldVisitor& v) {
  v("AIController", AIController);
  v("canControl", canControl);
  v("mobileController", mobileController);
  v("gasInput", gasInput);
  v("brakeInput", brakeInput);
  v("steerInput", steerInput);
  v("handbrakeInput", handbrakeInput);
  v("clutchInput", clutchInput);
  v("boostInput", boostInput);
  v("fuelInput", fuelInput);
  v("canEngineStall", canEngineStall);
  v("autoReverse", autoReverse);
  v("automaticGear", automaticGear);
  v("runEngineAtAwake", runEngineAtAwake);
  v("engineRunning", engineRunning);
  v("engineStarting", engineStarting);
  v("currentGear", currentGear);
  v("totalGears", totalGears);
  v("reverseGear", reverseGear);
  v("changingGear", changingGear);
  v("engineRPM", engineRPM);
  v("minEngineRPM", minEngineRPM);
  v("maxEngineRPM", maxEngineRPM);
  v("gearShiftingDelay", gearShiftingDelay);
  v("gearSpeed", gearSpeed);
  v("engineTorqueCurve", engineTorqueCurve);
  v("speed", speed);
  v("maxspeed", maxspeed);
  v("engineTorque", engineTorque);
  v("brake", brake);
  v("_wheelTypeChoise", _wheelTypeChoise);
  v("_groundMaterial", _groundMaterial);
  v("steerAngle", steerAngle);
  v("highspeedsteerAngle", highspeedsteerAngle);
  v("highspeedsteerAngleAtspeed", highspeedsteerAngleAtspeed);
  v("applyCounterSteering", applyCounterSteering);
  v("steerHelper", steerHelper);
  v("antiRoll", antiRoll);
  v("downForce", downForce);
  v("ABS", ABS);
  v("TCS", TCS);
  v("ESP", ESP);
  v("steeringHelper", steeringHelper);
  v("ABSThreshold", ABSThreshold);
  v("TCSThreshold", TCSThreshold);
  v("TCSStrength", TCSStrength);
  v("ESPThreshold", ESPThreshold);
  v("ESPStrength", ESPStrength);
  v("gyroTiltMultiplier", gyroTiltMultiplier);
  v("CARCAS", CARCAS);
  v("repaired", repaired);
  v("repairNow", repairNow);
  v("useDamage", useDamage);
  v("DEFORM_", DEFORM_);
  v("CNTRL", CNTRL);
  v("GEAR_INT", GEAR_INT);
  v("damageRadius", damageRadius);
  v("randomizeVertices", randomizeVertices);
  v("damageMultiplier", damageMultiplier);
  v("maximumDamage", maximumDamage);
  v("minimumCollisionForce", minimumCollisionForce);
  v("minimumVertDistanceForDamagedMesh", minimumVertDistanceForDamagedMesh);
  v("deformableMeshes", deformableMeshes);
  v("chassisVerticalLean", chassisVerticalLean);
  v("chassisHorizontalLean", chassisHorizontalLean);
  v("steeringWheelMaximumsteerAngle", steeringWheelMaximumsteerAngle);
  v("steeringWheelResetPosSpeed", steeringWheelResetPosSpeed);
  v("steeringWheelCenterDeadZoneRadius", steeringWheelCenterDeadZoneRadius);
  v("steeringWheelDefaultAlpha", steeringWheelDefaultAlpha);
  v("steeringWheelActiveAlpha", steeringWheelActiveAlpha);
  v("FrontLeftWheelCollider", FrontLeftWheelCollider);
  v("FrontRightWheelCollider", FrontRightWheelCollider);
  v("RearLeftWheelCollider", RearLeftWheelCollider);
  v("RearRightWheelCollider", RearRightWheelCollider);
  v("FrontLeftWheelTransform", FrontLeftWheelTransform);
  v("FrontRightWheelTransform", FrontRightWheelTransform);
  v("RearLeftWheelTransform", RearLeftWheelTransform);
  v("RearRightWheelTransform", RearRightWheelTransform);
  v("COM", COM);
  v("chassis", chassis);
  v("SteeringWheel", SteeringWheel);
  v("asphaltPhysicsMaterial", asphaltPhysicsMaterial);
  v("grassPhysicsMaterial", grassPhysicsMaterial);
  v("sandPhysicsMaterial", sandPhysicsMaterial);
  v("ICEPhysicsMaterial", ICEPhysicsMaterial);
  v("asphaltSkidClip", asphaltSkidClip);
  v("grassSkidClip", grassSkidClip);
  v("sandSkidClip", sandSkidClip);
  v("SNOW1SkidClip", SNOW1SkidClip);
  v("SNOW2SkidClip", SNOW2SkidClip);
  v("SNOW3SkidClip", SNOW3SkidClip);
  v("wheelSlipAsphalt", wheelSlipAsphalt);
  v("wheelSlipSand", wheelSlipSand);
  v("wheelSlipGrass", wheelSlipGrass);
  v("wheelSlipSNOW1", wheelSlipSNOW1);
  v("wheelSlipSNOW2", wheelSlipSNOW2);
  v("wheelSlipSNOW3", wheelSlipSNOW3);
  v("exhaustSmoke", exhaustSmoke);
  v("contactSparkle", contactSparkle);
  v("engineSound", engineSound);
  v("windSound", windSound);
  v("brakeSound", brakeSound);
  v("skidSound", skidSound);
  v("engineStartClip", engineStartClip);
  v("gearShiftingClips", gearShiftingClips);
  v("crashClips", crashClips);
  v("maxEngineSoundPitch", maxEngineSoundPitch);
  v("minEngineSoundPitch", minEngineSoundPitch);
  v("maxEngineSoundVolume", maxEngineSoundVolume);
  v("maxWindSoundVolume", maxWindSoundVolume);
  v("maxBrakeSoundVolume", maxBrakeSoundVolume);
  v("maxCrashSoundVolume", maxCrashSoundVolume);
  v("maxGearShiftingSoundVolume", maxGearShiftingSoundVolume);
  v("headLightsOn", headLightsOn);
  v("headLights", headLights);
  v("brakeLights", brakeLights);
  v("reverseLights", reverseLights);
}

// Can return null when a collider is not assigned, so callers test the result. The same enum
// values index the per-wheel arrays, which hold front left, front right, rear left, rear right in
// that order.
vk::WheelCollider* RovakCarControllerV2::wheel(car::Wheel w) const {
  switch (w) {
    case FL:
      return FrontLeftWheelCollider.get();
    case FR:
      return FrontRightWheelCollider.get();
    case RL:
      return RearLeftWheelCollider.get();
    case RR:
      return RearRightWheelCollider.get();
  }
  return nullptr;
}

void RovakCarControllerV2::on_create() {
  body_ = get_component<vk::Rigidbody>();
  // Only an AI driver component on the same object makes this an AI car.
  bool driver = false;
  for (auto& c : game_object().components())
    if (std::string_view(c->type_name()).starts_with("RovakAICarController")) driver = true;
  if (!driver) AIController = false;
  if (is_player() && scene() == scenes::kDrag) headLightsOn = true;
}

void RovakCarControllerV2::on_start() {
  if (is_player()) ON_ICE = false;
  randomizeVertices = 85, damageRadius = 75, damageMultiplier = 17;
  if (is_player()) read_settings();
  for (car::Wheel w : {FL, FR, RL, RR})
    if (auto* wc = wheel(w)) wc->configure_vehicle_substeps(30, 20, 20);
  skidmarks_ = engine().find_component<RovakSkidmarks>();
  follow_center_of_mass();
  if (is_player()) setup_controls();
  default_steer_angle_ = steerAngle;
  if (is_player()) {
    SET_UPGRADE();
    DEFORM_ = prefs::get_int("DEFORM");
    if (DEFORM_ != 1) useDamage = false;
  }
  for (auto& m : deformableMeshes)
    undamaged_.push_back(m ? m->editable_mesh().vertices : std::vector<Vec3>{});
  if (chassis) chassis_rest_ = chassis->transform().local_rotation();
  if (SteeringWheel) steering_wheel_rest_ = SteeringWheel->transform().local_rotation();
  maxEngineSoundPitch = 1.5f;
  canControl = scene() != scenes::kMenu;
  if (LOCATION_MANAGER_state::CURRENT_MAP == kSnowMap) {
    sandPhysicsMaterial = ICEPhysicsMaterial;
    grassSkidClip = SNOW1SkidClip;
    sandSkidClip = SNOW2SkidClip;
  }
  if (runEngineAtAwake && !engineRunning) start_routine(start_engine());
}

void RovakCarControllerV2::read_settings() {
  CNTRL = prefs::get_int("CONTROL");
  GEAR_INT = prefs::get_int("GEAR");
  if (body_) body_->max_angular_velocity = prefs::get_int("CONTROL_STYLE") != 0 ? 42 : 12;
  maxEngineSoundVolume = prefs::get_float("ENGINE_VOLUME");
  static constexpr float kHelp[] = {0, 0.1f, 0.4f, 0.7f};
  const int help = prefs::get_int("HELP");
  steeringHelper = help != 0;
  if (help >= 0 && help <= 3) steerHelper = kHelp[help];
  ABS = prefs::get_int("ABS") == 1;
  ESP = prefs::get_int("ESP") == 1;
  TCS = prefs::get_int("TCS") == 1;
  if (scene() == scenes::kDrift) {
    steerHelper = 0;
    ABS = TCS = ESP = steeringHelper = false;
  }
  if (scene() == scenes::kDrag) {
    CNTRL = 0;
    engineTorque = float(GAME_MANAGER_state::RR);
  }
  const bool manual = scene() == scenes::kDrag || GEAR_INT == 1;
  automaticGear = !manual;
  gearShiftingDelay = manual ? 0.2f : 0.5f;
}

void RovakCarControllerV2::SET_UPGRADE() {
  if (!is_player() || scene() != scenes::kWorld) return;
  auto level = [](std::string_view key) -> const car::UpgradeRow* {
    const int l = prefs::get_int(key);
    return l >= 0 && l <= 9 ? &car::upgrade_row(l) : nullptr;
  };
  if (auto* r = level("STEER")) {
    steerAngle = default_steer_angle_ = r->steer;
    highspeedsteerAngle = r->highspeed_steer;
    highspeedsteerAngleAtspeed = r->highspeed_steer_at;
  }
  if (auto* r = level("BRAKE")) brake = r->brake;
  if (auto* r = level("MAX_SPEED")) maxspeed = r->maxspeed;
  GAME_MANAGER_state::CAR_LEVEL_ = 1.0f;
  if (auto* r = level("ENGINE")) engineTorque = r->engine_torque;
  const int body = prefs::get_int("CARCAS");
  if (body >= 1 && body <= 9) CARCAS = float(body);
}

void RovakCarControllerV2::on_update() {
  if (scene() == scenes::kMenu) return;
  if (AIController && scene() == scenes::kDrag) mobileController = false;
  if (is_player()) {
    my_rpm = engineRPM;
    my_speed = speed;
  }
  if (every(15)) every_15th_frame();
  if (scene() != scenes::kWorld) event_control_lock();
  if (is_player()) drift_detection();
  keyboard_active_ = false;
  if (!canControl) {
    if (is_player()) gasInput = brakeInput = 0, handbrakeInput = 1;
  } else {
    lights();
    flip_recovery();
    if (is_player()) keyboard_input();
  }
  clutch();
  gearbox();
  align_wheels();
  wheel_grip();
  skid_marks();
  if (is_player()) {
    if (every(5)) surfaces();
    sounds();
    smoke();
    if (DEFORM_ == 1) repair_step();
    chassis_lean();
    dashboard();
  }
}

void RovakCarControllerV2::every_15th_frame() {
  if (vk::Time::time_scale() == 0) {
    button_reset();
    steerInput = gasInput = brakeInput = handbrakeInput = 0;
  }
  if (is_player()) {
    GEAR = reverseGear;
    if (DRIVER_XP_state::SET_PARAM) {
      DRIVER_XP_state::SET_PARAM = 0;
      SET_UPGRADE();
    }
  }
  if (WATER_CONTROL_state::WATER_FALIED == 1) engineStarting = canControl = false;
  if (MISSION_MANAGER_state::BUSY_NOW == 1) {
    button_reset();
    steerInput = gasInput = brakeInput = 0;
    handbrakeInput = 0.5f;
  }
  if (is_player()) {
    using G = GAME_MANAGER_state;
    const bool ended = G::PARKOVKA_FALIED == 1 || G::PARKOVKA_FINISH == 1 || G::RACING_FINISH == 2 ||
                       G::DRIFT_FINISH == 1 || G::DRIFT_FALIED == 1 || G::RALLY_FINISH == 1;
    if (ended) {
      canControl = false;
      button_reset();
      steerInput = gasInput = brakeInput = handbrakeInput = 0;
    }
    look::STEER = steerInput;
    look::GAS = gasInput;
    if (std::fabs(gasInput) > 0.8f || std::fabs(steerInput) > 0.8f) look::ANGLE = 0;
  }
}

// The body balances wherever its marker stands, also once the marker has been moved.
// Composed from the local poses up to the car, not through world space: the same marker pose
// gives the same bits every frame, so the body is only rebuilt when the marker really moves.
void RovakCarControllerV2::follow_center_of_mass() {
  if (!body_ || !COM) return;
  vk::Vec3 p;
  const vk::GameObject* o = COM.get();
  // Starts at the marker's own origin and applies each parent's scale, rotation and position on
  // the way up, ending in the car's frame. If the car is not among the parents, o ends up null and
  // the world-space route is used.
  for (; o && o != &game_object(); o = o->parent()) {
    const vk::Transform& t = o->transform();
    p = t.local_rotation() * vk::scale(p, t.local_scale()) + t.local_position();
  }
  if (!o) p = transform().inverse_transform_point(COM->transform().position());  // not below the car
  body_->automatic_center_of_mass = false;
  body_->center_of_mass = p;
}

void RovakCarControllerV2::on_fixed_update() {
  // The order below matters. engine_model supplies the speed and steering limit, drift_measures
  // the slip that steer adds and the aids it may disable, and esp comes last because it replaces
  // the torque brakes() set on one rear wheel.
  if (!body_) return;
  if (canControl) {
    // A held key takes precedence over the touch controls for this step, otherwise their values
    // would overwrite it.
    if (is_player() && mobileController && !keyboard_active_) touch_input();
    steering_wheel_widget();
  }
  engine_model();
  brakes();
  anti_roll();
  yaw_assist_and_air();
  const Vec3 v = body_->velocity();
  // Pushes along the car's own down direction in proportion to speed in m/s, so it grows linearly,
  // not with the square of speed.
  body_->add_force(-transform().up() * downForce * v.length());
  drift_measures();
  steer();
  steer_helper();
  esp();
}
