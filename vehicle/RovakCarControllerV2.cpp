#include "vehicle/RovakCarControllerV2.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Vignette.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiService.h"
#include "profile/Prefs.h"
#include "state/DIRT_ZONE_state.h"
#include "state/DRIFT_SCORES_state.h"
#include "state/DRIVER_XP_state.h"
#include "state/GAME_MANAGER_state.h"
#include "state/LOCATION_MANAGER_state.h"
#include "state/MINIGAME_ZONE_state.h"
#include "state/MISSION_MANAGER_state.h"
#include "state/TIMER_state.h"
#include "state/WATER_CONTROL_state.h"
#include "vehicle/BOOST_BUTTON.h"
#include "vehicle/PEREGREV.h"
#include "vehicle/RovakCamManager.h"
#include "vehicle/RovakDashboardInputs.h"
#include "vehicle/RovakMobileButtons.h"
#include "vehicle/RovakSkidmarks.h"
#include "vehicle/look.h"

VK_REGISTER(RovakCarControllerV2);

using car::FL;
using car::FR;
using car::RL;
using car::RR;
using vk::Vec3;

namespace {

constexpr int kMenu = 0, kFreeRide = 1, kDrift = 4, kDrag = 5, kRally = 6;
constexpr int kSnowMap = 2;
constexpr int kFoliageLayer = 10;
constexpr int kNoJumpLayer = 8;

int scene() { return vk::engine().scene_index(); }
bool every(int n) { return vk::Time::frame_count() % n == 0; }
float ease(float from, float to, float rate) { return vk::lerp(from, to, std::min(rate, 1.0f)); }

// Sounds of the car are heard at the camera, as every one-shot of the game.
void play_at_camera(const vk::ClipRef& clip, Vec3 fallback, float volume) {
  if (clip.empty()) return;
  vk::Camera* cam = vk::Camera::main();
  vk::AudioSource::play_clip_at_point(clip.name, cam ? cam->transform().position() : fallback, volume);
}

void play_particles(const vk::Ref<vk::ParticleSystem>& p, bool on) {
  if (!p) return;
  if (on && !p->is_playing()) p->play();
  if (!on && p->is_playing()) p->stop();
}

}  // namespace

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

// ---------------------------------------------------------------------------------------------
// Start-up

void RovakCarControllerV2::on_create() {
  body_ = get_component<vk::Rigidbody>();
  // Only an AI driver component on the same object makes this an AI car.
  bool driver = false;
  for (auto& c : game_object().components())
    if (std::string_view(c->type_name()).starts_with("RovakAICarController")) driver = true;
  if (!driver) AIController = false;
  if (is_player() && scene() == kDrag) headLightsOn = true;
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
  canControl = scene() != kMenu;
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
  if (scene() == kDrift) {
    steerHelper = 0;
    ABS = TCS = ESP = steeringHelper = false;
  }
  if (scene() == kDrag) {
    CNTRL = 0;
    engineTorque = float(GAME_MANAGER_state::RR);
  }
  const bool manual = scene() == kDrag || GEAR_INT == 1;
  automaticGear = !manual;
  gearShiftingDelay = manual ? 0.2f : 0.5f;
}

void RovakCarControllerV2::setup_controls() {
  buttons_ = engine().find_component<RovakMobileButtons>();
  // The rev display is hidden in some views; its values are kept up to date all the same.
  for (vk::GameObject* root : engine().roots())
    if (!dash_) dash_ = root->get_component_in_children<RovakDashboardInputs>(true);
  if (!buttons_) mobileController = false;
  if (scene() == kMenu || !buttons_) return;
  if (buttons_->steeringWheel) buttons_->steeringWheel->set_active(CNTRL == 1);
  const bool arrows = CNTRL == 0;
  if (buttons_->leftArrow) buttons_->leftArrow->game_object().set_active(arrows);
  if (buttons_->rightArrow) buttons_->rightArrow->game_object().set_active(arrows);
  if (CNTRL == 2) gyroTiltMultiplier = float(prefs::get_int("TILT"));
}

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

// ---------------------------------------------------------------------------------------------
// Handlers

void RovakCarControllerV2::SET_UPGRADE() {
  if (!is_player() || scene() != kFreeRide) return;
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

void RovakCarControllerV2::REPAIR() {
  SET_UPGRADE();
  for (size_t i = 0; i < deformableMeshes.size() && i < undamaged_.size(); ++i) {
    auto& m = deformableMeshes[i];
    if (!m || undamaged_[i].empty()) continue;
    vk::Mesh& mesh = m->editable_mesh();
    mesh.vertices = undamaged_[i];
    mesh.recalculate_normals();
    m->mesh_edited();
  }
  repaired = true;
  repairNow = false;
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

// ---------------------------------------------------------------------------------------------
// Every frame

void RovakCarControllerV2::on_update() {
  if (scene() == kMenu) return;
  if (AIController && scene() == kDrag) mobileController = false;
  if (is_player()) {
    my_rpm = engineRPM;
    my_speed = speed;
  }
  if (every(15)) every_15th_frame();
  if (scene() != kFreeRide) event_control_lock();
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

void RovakCarControllerV2::button_reset() {
  if (buttons_) buttons_->reset_buttons();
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

void RovakCarControllerV2::event_control_lock() {
  // The lock hands the controls back once, when the countdown passes 3.5 s, so that an event end
  // that took them later is not undone by it.
  static constexpr float kUnlock = 3.5f;
  if (GAME_MANAGER_state::start__race_timer < kUnlock) {
    canControl = false;
    lock_held_ = true;
    return;
  }
  if (lock_held_) canControl = true;
  lock_held_ = false;
  if (is_player() && speed > 1 && TIMER_state::race_start == 0) TIMER_state::race_start = 1;
}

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
  if (scene() == kDrift) check(50, 45);
}

void RovakCarControllerV2::keyboard_input() {
  vk::Input& in = vk::Input::get();
  const float vertical = in.axis("Vertical"), horizontal = in.axis("Horizontal"), jump = in.axis("Jump");
  // On a desktop the keyboard also drives a car with touch controls, while a key is held.
  if (mobileController) {
    keyboard_active_ = vertical != 0 || horizontal != 0 || jump != 0;
    if (!keyboard_active_) return;
  }
  if (!mobileController && in.key_pressed("i")) KillOrStartEngine();
  const float dt = vk::Time::delta();
  gasInput = ease(gasInput, changingGear ? 0 : std::max(0.0f, vertical), 10 * dt);
  brakeInput = ease(brakeInput, std::max(0.0f, -vertical), 10 * dt);
  handbrakeInput = jump;
  steerInput = ease(steerInput, horizontal, 20 * dt);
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
      clutchInput = ease(clutchInput, vk::lerp(1.0f, slip, vk::clamp01(pedal)), 50 * dt);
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
  const float stiffness =
      surface->empty() ? 1.0f : vk::PhysicsMaterial::find(surface->name).static_friction * 1.666f;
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

// Largest slip of a grounded wheel, turned into the skid sound's volume.
static float slip_volume(const RovakCarControllerV2& c, float& max_slip) {
  max_slip = 0;
  for (car::Wheel w : {FL, FR, RL, RR}) {
    vk::WheelHit hit;
    vk::WheelCollider* wc = c.wheel(w);
    if (!wc || !wc->get_ground_hit(hit)) continue;
    max_slip = std::max({max_slip, std::fabs(hit.forward_slip), std::fabs(hit.sideways_slip)});
  }
  return vk::clamp01((max_slip - 0.25f) / 0.5f);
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
  if (scene() != kRally && DEFORM_ == 1) {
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
  if (scene() != kDrag) return;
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

// The body balances wherever its marker stands, also once the marker has been moved.
// Composed from the local poses up to the car, not through world space: the same marker pose
// gives the same bits every frame, so the body is only rebuilt when the marker really moves.
void RovakCarControllerV2::follow_center_of_mass() {
  if (!body_ || !COM) return;
  vk::Vec3 p;
  const vk::GameObject* o = COM.get();
  for (; o && o != &game_object(); o = o->parent()) {
    const vk::Transform& t = o->transform();
    p = t.local_rotation() * vk::scale(p, t.local_scale()) + t.local_position();
  }
  if (!o) p = transform().inverse_transform_point(COM->transform().position());  // not below the car
  body_->automatic_center_of_mass = false;
  body_->center_of_mass = p;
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

void RovakCarControllerV2::repair_step() {
  if (!repairNow || dent_sleep_) return;
  const float k = std::min(1.0f, 2 * vk::Time::delta());
  bool damaged = false;
  for (size_t i = 0; i < deformableMeshes.size() && i < undamaged_.size(); ++i) {
    auto& m = deformableMeshes[i];
    if (!m || undamaged_[i].empty()) continue;
    vk::Mesh& mesh = m->editable_mesh();
    for (size_t j = 0; j < mesh.vertices.size() && j < undamaged_[i].size(); ++j) {
      mesh.vertices[j] += (undamaged_[i][j] - mesh.vertices[j]) * k;
      if (distance(mesh.vertices[j], undamaged_[i][j]) >= minimumVertDistanceForDamagedMesh) damaged = true;
    }
    mesh.recalculate_normals();
    m->mesh_edited();
  }
  repaired = !damaged;
}

// ---------------------------------------------------------------------------------------------
// Every physics step

void RovakCarControllerV2::on_fixed_update() {
  if (!body_) return;
  if (canControl) {
    if (is_player() && mobileController && !keyboard_active_) touch_input();
    steering_wheel_widget();
  }
  engine_model();
  brakes();
  anti_roll();
  yaw_assist_and_air();
  const Vec3 v = body_->velocity();
  body_->add_force(-transform().up() * downForce * v.length());
  drift_measures();
  steer();
  steer_helper();
  esp();
}

void RovakCarControllerV2::touch_input() {
  using B = RovakMobileButtons;
  gasInput = changingGear ? 0 : B::value(buttons_->gasPedal);
  brakeInput = B::value(buttons_->brakePedal);
  handbrakeInput = B::value(buttons_->handbrakeGui) > 0.1f ? 1.0f : 0.0f;
  if (CNTRL == 2)
    steerInput = vk::Input::get().tilt().x * gyroTiltMultiplier;
  else if (CNTRL == 1)
    steerInput = car::steering_wheel_steer(steeringWheelAngle, steeringWheelMaximumsteerAngle);
  else
    steerInput = B::value(buttons_->rightArrow) - B::value(buttons_->leftArrow);
}

void RovakCarControllerV2::steering_wheel_widget() {
  if (!buttons_ || !buttons_->steeringWheel || CNTRL != 1) return;
  vk::GameObject& wheel_image = *buttons_->steeringWheel;
  if (!wheel_image.active_in_hierarchy()) return;
  // A wheel made not interactable (a control that can be greyed out) is deaf to touches.
  auto* control = wheel_image.get_component<vk::Selectable>();
  const vk::Pointer* p =
      !control || control->is_interactable() ? vk::UiService::get().pointer_on(wheel_image) : nullptr;
  auto* image = wheel_image.get_component<vk::Image>();
  if (p) {
    auto* rect = wheel_image.get_component<vk::RectTransform>();
    const vk::Vec2 centre = rect ? rect->screen_rect().center() : vk::Vec2{};
    const vk::Vec2 d = p->position - centre;
    // Bearing of the touch from the screen's up direction, 0..180°, measured every step so that a
    // pass through the dead zone turns the wheel by nothing.
    const float len = d.length();
    const float bearing = len > 0 ? std::acos(std::clamp(d.y / len, -1.0f, 1.0f)) * vk::kRad2Deg : 0;
    if (touch_was_down_ && len > steeringWheelCenterDeadZoneRadius) {
      const float change = bearing - last_touch_bearing_;
      steeringWheelAngle += d.x <= 0 ? -change : change;
    }
    last_touch_bearing_ = bearing;
    touch_was_down_ = true;
    steeringWheelAngle =
        std::clamp(steeringWheelAngle, -steeringWheelMaximumsteerAngle, steeringWheelMaximumsteerAngle);
  } else {
    touch_was_down_ = false;
    if (std::fabs(steeringWheelAngle) < steeringWheelResetPosSpeed)
      steeringWheelAngle = 0;
    else
      steeringWheelAngle -= std::copysign(steeringWheelResetPosSpeed, steeringWheelAngle);
  }
  if (image) image->color.a = p ? steeringWheelActiveAlpha : steeringWheelDefaultAlpha;
  wheel_image.transform().set_local_euler_angles({0, 0, -steeringWheelAngle});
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
  if (!is_player() || (LOCATION_MANAGER_state::CURRENT_MAP != 1 && scene() != kRally)) return;
  if (DIRT_ZONE_state::GRAZZ && body_->drag < 0.5f) body_->drag = std::min(0.5f, body_->drag + dt);
  if (IN_WATER == 1 && body_->drag < 0.4f) body_->drag = std::min(0.4f, body_->drag + dt);
}

void RovakCarControllerV2::motor() {
  BOOST_ = boostInput;
  const bool drag_scene = scene() == kDrag;
  if (is_player() && BOOST_BUTTON::BOOST_FILL < 0.01f && BOOST_ > 1 && (drag_scene || scene() == kFreeRide))
    BOOST_BUTTON::BOOST_FILL = -0.2f;
  const bool charged =
      (scene() == kFreeRide && BOOST_BUTTON::CHECK_REALTIME == 1 && BOOST_BUTTON::BOOST_FILL > 0) ||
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
  if (_wheelTypeChoise == WheelType::DRIFT && scene() != kFreeRide) ABS = TCS = ESP = steeringHelper = false;
}

void RovakCarControllerV2::steer() {
  const float input = steerInput + (applyCounterSteering ? driftAngle : 0);
  const float angle = std::clamp(steerAngle * input, -steerAngle, steerAngle);
  if (auto* w = wheel(FL)) w->steer_angle = angle;
  if (auto* w = wheel(FR)) w->steer_angle = angle;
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
  if (scene() != kFreeRide || ON_ICE || !ESP) return;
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

// ---------------------------------------------------------------------------------------------
// Crashes

void RovakCarControllerV2::on_collision(const vk::Collision& c) {
  if (is_player() && scene() == kFreeRide && speed > 15) {
    const bool snow = LOCATION_MANAGER_state::CURRENT_MAP == kSnowMap;
    if (snow) DRIFT_SCORES_state::CRASH = 1;
    if (c.game_object && c.game_object->layer == kFoliageLayer) {
      const vk::PrefabRef& fx = snow ? GAME_MANAGER_state::SNOW_FX_ : GAME_MANAGER_state::SUMMER_FX_;
      if (!fx.empty())
        engine().instantiate(fx.name, c.game_object->transform().position() + Vec3{0, snow ? 6.5f : 6.0f, 0},
                             transform().rotation());
    }
  }
  const Vec3 rel = c.relative_velocity;
  if (rel.length() < minimumCollisionForce) return;
  const bool own_parent = c.game_object && c.game_object == game_object().parent();
  if (!crashClips.empty() && !own_parent && is_player()) {
    const auto& clip = crashClips[size_t(vk::Random::range(0, int(crashClips.size())))];
    play_at_camera(clip, transform().position(), maxCrashSoundVolume - 0.1f);
    if (LOCATION_MANAGER_state::CURRENT_MAP == 0 || LOCATION_MANAGER_state::CURRENT_MAP == kSnowMap)
      crash_wear();
  }
  if (!useDamage) return;
  if (is_player()) RovakCamManager::DEFORM = 1;
  if (contactSparkle && !c.contacts.empty()) {
    contactSparkle->transform().set_position(c.contacts.front().point);
    contactSparkle->play();
  }
  if (c.contacts.empty()) return;
  const Vec3 n = c.contacts.front().normal;
  const Vec3 scaled = rel * (1 - std::fabs(dot(transform().up(), n)));
  if (std::fabs(dot(scaled, n)) >= minimumCollisionForce) dent(c, scaled);
}

void RovakCarControllerV2::crash_wear() {
  CARCAS = DRIVER_XP_state::CARCAS_UPGRADE == 0 ? 1.0f : float(DRIVER_XP_state::CARCAS_UPGRADE);
  // Collisions arrive after the step that stopped the car: the wear is that of the speed it hit at.
  const float hit_speed = std::max(speed, speed_before_step_);
  GAME_MANAGER_state::CAR_LEVEL_ -= hit_speed / (5000 * CARCAS);
  if (scene() == kFreeRide && maxspeed > 75) maxspeed -= 1.5f / CARCAS;
}

void RovakCarControllerV2::dent(const vk::Collision& c, Vec3 hit_velocity) {
  // The dent tuning is in centimetres (75 cm radius, a 0.85 cm jitter); the meshes are in metres.
  const float radius = damageRadius * 0.01f;
  const float jitter = randomizeVertices * 0.01f / 500;
  localVector = transform().inverse_transform_direction(hit_velocity) * (damageMultiplier / 50);
  const Vec3 dir = hit_velocity.normalized();
  dent_sleep_ = false;
  repaired = false;
  for (size_t i = 0; i < deformableMeshes.size() && i < undamaged_.size(); ++i) {
    auto& m = deformableMeshes[i];
    if (!m) continue;
    vk::Transform& mt = m->transform();
    vk::Mesh& mesh = m->editable_mesh();
    const Vec3 s = mt.lossy_scale();
    auto to_mesh = [&](Vec3 car_vec) {  // a car-frame offset in the mesh's scaled frame
      const Vec3 local = mt.inverse_transform_direction(transform().transform_direction(car_vec));
      return Vec3{s.x != 0 ? local.x / s.x : 0, s.y != 0 ? local.y / s.y : 0, s.z != 0 ? local.z / s.z : 0};
    };
    for (const vk::ContactPoint& cp : c.contacts) {
      const Vec3 contact = transform().inverse_transform_point(cp.point);
      const float k = std::fabs(dot(cp.normal, dir));
      for (size_t j = 0; j < mesh.vertices.size(); ++j) {
        Vec3& vert = mesh.vertices[j];
        const Vec3 at = transform().inverse_transform_point(mt.transform_point(vert));
        const float d = distance(at, contact);
        if (d >= radius) continue;
        const Vec3 noise =
            Vec3{std::sin(1000 * vert.y), std::sin(1000 * vert.z), std::sin(100 * vert.x)}.normalized();
        Vec3 moved = at + localVector * ((radius - d) / radius * k) + noise * jitter;
        const Vec3 rest = transform().inverse_transform_point(mt.transform_point(undamaged_[i][j]));
        if (maximumDamage > 0 && distance(moved, rest) > maximumDamage)
          moved = rest + (moved - rest).normalized() * maximumDamage;
        vert += to_mesh(moved - at);
      }
    }
    mesh.recalculate_normals();
    m->mesh_edited();
  }
}
