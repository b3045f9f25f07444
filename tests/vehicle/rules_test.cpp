// Rules of the car, its cameras, cockpit, boost, shift light and repair zone, on the real prefab in
// the sandbox (or in the parking scene for the rules of event scenes).
#include <gtest/gtest.h>

#include <cmath>

#include "Sandbox.h"
#include "events/TIMER.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiService.h"
#include "progression/DRIVER_XP.h"
#include "scene/GAME_MANAGER.h"
#include "vehicle/BOOST_BUTTON.h"
#include "vehicle/CarModel.h"
#include "vehicle/DASH.h"
#include "vehicle/INDICATORS.h"
#include "vehicle/PEREGREV.h"
#include "vehicle/RovakCamManager.h"
#include "vehicle/RovakMainFixedCam.h"
#include "vehicle/RovakUIController.h"
#include "vehicle/look.h"

using vkt::Sandbox;

// The input is the torque of one driven wheel of a two-wheel drive. Each row adds up to 200 for an
// input of 100, so the drive type only moves torque between the axles. The results come in the
// order front left, front right, rear left, rear right.
TEST(CarModel, TorqueSplitPerDriveType) {
  struct Case {
    car::WheelType type;
    float fl, fr, rl, rr;
  } cases[] = {{car::WheelType::FWD, 100, 100, 0, 0},
               {car::WheelType::RWD, 0, 0, 100, 100},
               {car::WheelType::AWD, 50, 50, 50, 50},
               {car::WheelType::DRIFT, 30, 30, 70, 70}};
  for (const Case& c : cases) {
    float t[4];
    car::torque_split(c.type, 100, t);
    EXPECT_FLOAT_EQ(t[0], c.fl);
    EXPECT_FLOAT_EQ(t[1], c.fr);
    EXPECT_FLOAT_EQ(t[2], c.rl);
    EXPECT_FLOAT_EQ(t[3], c.rr);
  }
}

// The limit itself already counts as acting: at 99 rpm the torque comes back whole, at exactly 100
// it is cut from 1000 to 500.
TEST(CarModel, TractionControlNeverActsBelow100Rpm) {
  // Starts true so that the first check proves the call clears the flag, not just leaves it alone.
  bool active = true;
  EXPECT_FLOAT_EQ(car::tcs(1000, 99, 0.9f, 2000, 0.25f, 1, active), 1000);
  EXPECT_FALSE(active);
  EXPECT_FLOAT_EQ(car::tcs(1000, -99, 0.9f, 2000, 0.25f, 1, active), 1000);
  EXPECT_FLOAT_EQ(car::tcs(1000, 100, 0.5f, 2000, 0.25f, 1, active), 500);
  EXPECT_TRUE(active);
}

TEST(CarModel, SteeringWheelRoundsToHundredthsHalvesToEven) {
  EXPECT_FLOAT_EQ(car::steering_wheel_steer(135, 270), 0.5f);
  // 1.35 / 270 = 0.005, half of a hundredth, which goes to the even 0 and not up to 0.01.
  EXPECT_FLOAT_EQ(car::steering_wheel_steer(1.35f, 270), 0);
  EXPECT_FLOAT_EQ(car::steering_wheel_steer(-270, 270), -1);
  EXPECT_FLOAT_EQ(car::steering_wheel_steer(4.05f, 270), 0.02f);  // 0.015 → even 0.02
}

TEST(CarModel, BrakesInReverseDependOnTheGearbox) {
  // Filled with 9 so that the zeros after the first call must have been written by it.
  float t[4] = {9, 9, 9, 9};
  car::brake_torques(2000, 1, 0, true, true, t);
  for (float v : t) EXPECT_EQ(v, 0);  // automatic: the brake pedal drives backwards
  car::brake_torques(2000, 1, 0, true, false, t);
  for (float v : t) EXPECT_EQ(v, 2000);
  // The array still holds 2000 from the call before, so this check depends on the order of the
  // calls. A pedal of 0.1 neither scales the torque to 200 nor clears it.
  car::brake_torques(2000, 0.1f, 0, false, true, t);  // exactly 0.1 leaves them as they were
  for (float v : t) EXPECT_EQ(v, 2000);
}

// The levels are stored before the car starts, so the first checks see what its start-up made of
// them. The second half changes a level during the run and asks for it to be applied again.
TEST(Upgrades, FreeRideAppliesTheTableAndAlwaysRestoresCondition) {
  Sandbox s({.keys = {{"STEER", 6}, {"BRAKE", 5}, {"MAX_SPEED", 3}, {"ENGINE", 9}, {"CARCAS", 12}}});
  EXPECT_FLOAT_EQ(s.car->highspeedsteerAngle, 16);
  EXPECT_FLOAT_EQ(s.car->highspeedsteerAngleAtspeed, 52);
  EXPECT_FLOAT_EQ(s.car->brake, 3200);
  EXPECT_FLOAT_EQ(s.car->maxspeed, 125);
  EXPECT_FLOAT_EQ(s.car->engineTorque, 4000);
  EXPECT_FLOAT_EQ(s.car->CARCAS, 1);  // level 12 is outside the table: the car's value stays
  // Lowered so that the return to 1 at the end can only come from applying the upgrades.
  GAME_MANAGER::CAR_LEVEL_ = 0.3f;
  prefs::set_int("CARCAS", 4);
  DRIVER_XP::SET_PARAM = 1;  // the upgrade screen's request, checked every 15th frame
  // Any 15 frames in a row contain one checked frame, whatever the frame count is at this point.
  s.frames(15);
  EXPECT_EQ(DRIVER_XP::SET_PARAM, 0);
  EXPECT_FLOAT_EQ(s.car->CARCAS, 4);
  EXPECT_FLOAT_EQ(GAME_MANAGER::CAR_LEVEL_, 1);
}

// Uses a bare world with scene 2 in place of the sandbox. MAX_SPEED 9 is stored before the car
// exists, so an upgrade applied at start-up would show in maxspeed as well as one applied by the
// direct call.
TEST(Upgrades, OutsideFreeRideNothingChanges) {
  vkt::TestWorld w;
  prefs::set_int("MAX_SPEED", 9);
  w.engine().load_scene_now(2);
  w.engine().instantiate("PLAYER_CAR", {0, 0.1f, 0}, vk::Quat::identity());
  GAME_MANAGER::CAR_LEVEL_ = 0.5f;
  w.frames(2, vkt::kStep);
  auto* car = w.engine().find_component<RovakCarControllerV2>();
  ASSERT_NE(car, nullptr);
  // Set again so that the last check tests SET_UPGRADE alone, whatever the start-up and the two
  // frames did to the value.
  GAME_MANAGER::CAR_LEVEL_ = 0.5f;
  car->SET_UPGRADE();
  EXPECT_FLOAT_EQ(car->maxspeed, 110);  // the prefab's value
  EXPECT_FLOAT_EQ(GAME_MANAGER::CAR_LEVEL_, 0.5f);
}

// Reverse is a flag beside the gear number, not a gear of its own: currentGear stays 0 in reverse,
// and shifting up from there clears the flag but remains in gear 0. The waits of 0.3 s let each
// shift finish before the next.
TEST(Gearbox, ShiftingInAndOutOfReverse) {
  Sandbox s({.keys = {{"GEAR", 1}}});  // manual
  ASSERT_FALSE(s.car->automaticGear);
  s.car->SHIFT_DOWN();
  s.seconds(0.3f);
  EXPECT_TRUE(s.car->reverseGear);
  EXPECT_EQ(s.car->currentGear, 0);
  s.car->SHIFT_DOWN();  // reverse once more: no change
  s.seconds(0.3f);
  EXPECT_TRUE(s.car->reverseGear);
  s.car->SHIFT_UP();
  s.seconds(0.3f);
  EXPECT_FALSE(s.car->reverseGear);
  EXPECT_EQ(s.car->currentGear, 0);
  // Gears count from 0, so the top one is totalGears - 1. No frame runs after SHIFT_UP, so
  // changingGear shows that no shift was even begun.
  s.car->currentGear = s.car->totalGears - 1;
  s.car->SHIFT_UP();  // top gear: nothing
  EXPECT_FALSE(s.car->changingGear);
}

TEST(Gearbox, AutomaticReversesOnTheBrakeAndDrivesBackwards) {
  Sandbox s;
  s.teleport(vkt::kStraight, vkt::kStraightYaw);
  // Gives the engine time to start; pedal input before that would not move the car.
  s.seconds(2.5f);
  s.gas(-1);
  s.seconds(1.5f);
  EXPECT_TRUE(s.car->reverseGear);
  // The brake pedal is the throttle in automatic reverse, so no wheel may be braked while it is
  // held.
  for (int w = 0; w < 4; ++w) EXPECT_EQ(s.car->brake_torques()[w], 0);
  s.seconds(2);
  // The velocity is turned into the car's own axes, where negative z is backwards whichever way
  // the road runs.
  EXPECT_LT(s.car->transform().inverse_transform_direction(s.body().velocity()).z, -1);
  s.gas(1);
  s.seconds(1);
  EXPECT_FALSE(s.car->reverseGear);
}

TEST(Driving, AllWheelDriveSharesTorqueOverFourWheels) {
  Sandbox s;
  s.teleport(vkt::kStraight, vkt::kStraightYaw);
  s.car->_wheelTypeChoise = car::WheelType::AWD;
  // Traction control could cut the torque of a slipping wheel, and the four values would no longer
  // be equal.
  s.car->TCS = false;
  s.seconds(2.5f);
  s.gas(1);
  s.seconds(1);
  const float* t = s.car->motor_torques();
  EXPECT_GT(t[0], 0);
  for (int w = 1; w < 4; ++w) EXPECT_FLOAT_EQ(t[w], t[0]);
}

// Both runs make the same full-gas turn from 80 km/h in a sandbox of their own, so the ice switch
// is the only difference between them.
TEST(Driving, EspActsInFreeRideButNotOnIce) {
  auto hard_turn = [](Sandbox& s, bool ice) {
    s.teleport(vkt::kStraight, vkt::kStraightYaw);
    s.seconds(2.5f);
    s.gas(1);
    while (s.kmh() < 80) s.frames(1);
    s.steer(1);
    bool acted = false;
    for (int i = 0; i < 100; ++i) {
      // Raised before each frame, so that a reset during one frame cannot end the ice for the
      // next.
      if (ice) RovakCarControllerV2::ON_ICE = true;
      s.frames(1);
      // Gathers over all 100 frames: one frame of ESP is enough on the road, while on ice not a
      // single one is allowed.
      acted |= s.car->ESPAct;
    }
    return acted;
  };
  {
    Sandbox s;
    EXPECT_TRUE(hard_turn(s, false));
  }
  {
    Sandbox s;
    EXPECT_FALSE(hard_turn(s, true));
  }
}

TEST(Driving, SteeringHelperWithAWheelInTheAirKeepsItsOldYaw) {
  Sandbox s;
  s.teleport(vkt::kStraight, vkt::kStraightYaw);
  s.seconds(1);
  auto* rr = s.car->RearRightWheelCollider.get();
  rr->radius = 0.01f, rr->suspension_distance = 0.01f;  // its ray no longer reaches the road
  s.frames(2);
  ASSERT_FALSE(rr->is_grounded());
  // Far outside the range of a yaw in degrees, so any write by the helper shows.
  s.car->oldRotation = 12345;
  s.body().set_velocity({0, 0, 5});
  // With the car moving and turned, a helper that ran would have a new yaw to store.
  s.car->transform().set_rotation(vk::Quat::euler(0, 95, 0));
  s.frames(1);
  EXPECT_FLOAT_EQ(s.car->oldRotation, 12345);
}

// The two timer values bracket the unlocking point, which lies between 3.4 and 3.6. The clock is a
// separate condition: unlocked controls do not start it while the car stands.
TEST(EventScene, ControlsUnlockAfterTheCountdownAndTheClockStartsAbove1Kmh) {
  vkt::TestWorld w;
  w.engine().load_scene_now(2);
  vk::GameObject* ground = w.engine().create_object("GROUND");
  ground->transform().set_position({0, -0.5f, 0});
  // A box 1 high centred at -0.5 puts its top at y = 0, just under the car's starting height of
  // 0.05.
  ground->add_component<vk::BoxCollider>()->size = {100, 1, 100};
  w.engine().instantiate("PLAYER_CAR", {0, 0.05f, 0}, vk::Quat::identity());
  w.frames(50, vkt::kStep);
  auto* car = w.engine().find_component<RovakCarControllerV2>();
  // Removes what is left of the settling motion, which could otherwise start the clock early.
  car->body()->set_velocity({});
  GAME_MANAGER::start__race_timer = 3.4f;
  w.frames(1, vkt::kStep);
  EXPECT_FALSE(car->canControl);
  GAME_MANAGER::start__race_timer = 3.6f;
  w.frames(1, vkt::kStep);
  EXPECT_TRUE(car->canControl);
  EXPECT_EQ(TIMER::race_start, 0);  // standing still
  // 1 m/s is 3.6 km/h, above the limit of 1 km/h.
  car->body()->set_velocity({0, 0, 1});
  w.frames(2, vkt::kStep);
  EXPECT_EQ(TIMER::race_start, 1);
}

TEST(Crash, At100KmhWithBody1LowersConditionAndMaxspeedUntil75) {
  Sandbox s;
  vk::Collision hit;
  // 27.8 m/s is about 100 km/h, matching the speed set in crash().
  hit.relative_velocity = {0, 0, -27.8f};
  auto crash = [&] {
    // The handler is called directly and no frame runs, so the speed must be set by hand. It is
    // set again for the second hit.
    s.car->speed = 100;
    s.car->on_collision(hit);
  };
  const float before = s.car->maxspeed;
  crash();
  EXPECT_NEAR(GAME_MANAGER::CAR_LEVEL_, 0.98f, 1e-5f);
  EXPECT_FLOAT_EQ(s.car->CARCAS, 1);
  EXPECT_FLOAT_EQ(s.car->maxspeed, before - 1.5f);
  s.car->maxspeed = 75;
  crash();
  EXPECT_FLOAT_EQ(s.car->maxspeed, 75);
  EXPECT_EQ(RovakCamManager::DEFORM, 1);  // a damaging hit this frame
}

TEST(Cameras, ViewCyclesWithAndWithoutOrbitView) {
  Sandbox s;
  auto* cams = s.engine().find_component<RovakCamManager>();
  ASSERT_NE(cams, nullptr);
  EXPECT_EQ(cams->cameraChangeCount, 0);  // only bonnet and cabin markers: starts in the chase view
  int seen[3];
  for (int& v : seen) cams->ChangeCamera(), v = cams->cameraChangeCount;
  // Without the orbit view the step from 0 passes over 1. After the cabin, 3, the trackside view 4
  // is passed over too, as no fixed camera is in use here, and the count returns to 0.
  EXPECT_EQ(seen[0], 2);
  EXPECT_EQ(seen[1], 3);
  EXPECT_EQ(seen[2], 0);
  cams->useOrbitCamera = true;
  cams->cameraChangeCount = 0;
  for (int i = 0; i < 3; ++i) cams->ChangeCamera();
  EXPECT_EQ(cams->cameraChangeCount, 3);  // the start-up's three steps land in the cabin
  EXPECT_TRUE(cams->KABINA->active_self());
}

TEST(Cameras, TracksideViewFollowsTheCarFromItsPoints) {
  Sandbox s;
  auto* cams = s.engine().find_component<RovakCamManager>();
  // Two trackside points along the straight, 300 m apart, 15 m off the road.
  vk::GameObject* rig = s.engine().create_object("TRACKSIDE");
  auto* fixed = rig->add_component<RovakMainFixedCam>();
  // The points are plain children of the rig, created after the component, which must still find
  // them.
  for (float x : {250.0f, 550.0f})
    s.engine().create_object("POINT", rig)->transform().set_position({x, 24, 215});
  cams->fixedCamera = fixed;
  cams->useFixedCamera = true;
  cams->cameraChangeCount = 0;
  for (int i = 0; i < 3; ++i) cams->ChangeCamera();
  EXPECT_EQ(cams->cameraChangeCount, 4);  // no orbit view: the start-up's three steps end trackside
  EXPECT_TRUE(fixed->canTrackNow);
  s.teleport(vkt::kStraight, vkt::kStraightYaw);
  s.frames(2);
  vk::Camera* cam = vk::Camera::main();
  const auto at = [&] { return cam->transform().position(); };
  EXPECT_NEAR(vk::distance(at(), {250, 24, 215}), 0, 1e-3f);
  // It looks at the car, and zooms in on it as it gets farther.
  const vk::Vec3 to_car = (s.position() - at()).normalized();
  // A dot product of 0.99 allows the aim to be about 8 degrees off the car.
  EXPECT_GT(vk::dot(cam->transform().forward(), to_car), 0.99f);
  const float near_fov = cam->fov;
  // At x = 402 the second point is already nearer, about 149 m against 153 m, yet the view stays.
  // At 420 it is about 131 m against 171 m and the view changes. This margin keeps the camera from
  // flipping between two points when the car is midway.
  s.teleport({402, 20.1f, 200}, vkt::kStraightYaw);
  s.frames(2);
  EXPECT_NEAR(vk::distance(at(), {250, 24, 215}), 0, 1e-3f);  // not clearly nearer the other yet
  EXPECT_LT(cam->fov, near_fov);
  s.teleport({420, 20.1f, 200}, vkt::kStraightYaw);
  s.frames(2);
  EXPECT_NEAR(vk::distance(at(), {550, 24, 215}), 0, 1e-3f);
  // On round to the chase view; the trackside camera lets go.
  cams->ChangeCamera();
  EXPECT_EQ(cams->cameraChangeCount, 0);
  EXPECT_FALSE(fixed->canTrackNow);
  s.frames(2);
  EXPECT_GT(vk::distance(at(), {550, 24, 215}), 20);
}

TEST(Cameras, HardCrashBreaksHeadlightsAbove110Kmh) {
  for (float kmh : {105.0f, 115.0f}) {
    Sandbox s;
    auto* cams = s.engine().find_component<RovakCamManager>();
    RovakCamManager::DEFORM = 1;
    RovakCarControllerV2::my_speed = kmh;
    look::GAS = 0.9f;
    // Called directly and not through a frame, so the hit and the speed set above reach it
    // unchanged.
    cams->on_late_update();
    EXPECT_EQ(RovakCamManager::DEFORM3, kmh > 110 ? 1 : 0) << kmh;
    EXPECT_EQ(cams->FLARE1->active_self(), kmh < 110) << kmh;
    cams->REPAIR();
    EXPECT_EQ(RovakCamManager::DEFORM3, 0);
  }
}

TEST(Cockpit, TouchButtonRampsIn02SecondsAndDropsWhenPaused) {
  Sandbox s;
  vk::GameObject* gas = s.world.object("CAR_CONTROLS/GAS");
  auto* button = gas->get_component<RovakUIController>();
  vk::UiService::get().pointer_down(*gas, 5);
  // 6 frames of 1/60 s are 0.1 s, half of the 0.2 s ramp; the next 6 complete it.
  s.world.frames(6, 1.0f / 60);
  EXPECT_NEAR(button->input, 0.5f, 0.01f);
  s.world.frames(6, 1.0f / 60);
  EXPECT_FLOAT_EQ(button->input, 1);
  vk::UiService::get().pointer_up(5);
  s.world.frames(12, 1.0f / 60);
  EXPECT_FLOAT_EQ(button->input, 0);
  vk::UiService::get().pointer_down(*gas, 5);
  s.world.frames(12, 1.0f / 60);
  // The button is fully pressed here. With the clock stopped a ramp over scaled time could not
  // fall, so the input has to go to 0 at once or the car would resume with the pedal down.
  s.engine().find_component<GAME_MANAGER>()->PAUSE();  // the phone menu stops the clock
  s.world.frames(1, 1.0f / 60);
  ASSERT_EQ(vk::Time::time_scale(), 0);
  EXPECT_EQ(button->input, 0);
}

TEST(Cockpit, TurnSignalsShareOneSwitchAndBlink) {
  Sandbox s;
  auto* ind = s.engine().find_component<INDICATORS>();
  ind->LEFT();
  EXPECT_TRUE(ind->CONTROL);
  ind->RIGHT();  // any button while a signal is on: all off
  EXPECT_FALSE(ind->CONTROL);
  EXPECT_FALSE(ind->LEFT_INDICATORS->active_self());
  ind->RIGHT();
  EXPECT_EQ(ind->MODE, 2);
  // The lamp is lit at 0.6 s and dark again at 1.1 s, with both samples taken between the
  // switching moments.
  s.seconds(0.6f);
  EXPECT_TRUE(ind->RIGHT_INDICATORS->active_self());
  EXPECT_FALSE(ind->LEFT_INDICATORS->active_self());
  s.seconds(0.5f);
  EXPECT_FALSE(ind->RIGHT_INDICATORS->active_self());
}

TEST(Cockpit, GaugeAngles) {
  EXPECT_FLOAT_EQ(DASH::angle(77), 0);
  // From 77 down to 0 the needle swings 107.8 degrees, which is 1.4 degrees per unit.
  EXPECT_FLOAT_EQ(DASH::angle(0), -107.8f);
  EXPECT_FLOAT_EQ(DASH1::angle(4500), 0);
}

TEST(Boost, HiddenUntilUnlocked) {
  Sandbox s;
  EXPECT_FALSE(s.world.object("CAR_CONTROLS/BOOST")->active_self());
  // Set on the car itself, past the hidden button: BOOST_ still stays at 1, its value without
  // boost.
  s.car->boostInput = 1;
  s.seconds(1);
  EXPECT_FLOAT_EQ(RovakCarControllerV2::BOOST_, 1);
}

TEST(Boost, ChargeFillsIn15SecondsDrainsIn3AndRunningDryCosts) {
  Sandbox s({.keys = {{"ZADANIE_6", 1}}});
  EXPECT_EQ(BOOST_BUTTON::CHECK_REALTIME, 1);
  // The charge grows by dt / 15, so 15 s fill it and the extra 0.1 s covers rounding.
  s.seconds(15.1f);
  EXPECT_NEAR(BOOST_BUTTON::BOOST_FILL, 1, 0.02f);
  s.teleport(vkt::kStraight, vkt::kStraightYaw);
  s.gas(1);
  vk::UiService::get().pointer_down(*s.world.object("CAR_CONTROLS/BOOST"), 7);
  s.seconds(1);
  EXPECT_GT(RovakCarControllerV2::BOOST_, 5);
  // One second at dt / 3 takes a third: 1 - 0.33 = 0.67, within the tolerance around 0.7.
  EXPECT_NEAR(BOOST_BUTTON::BOOST_FILL, 0.7f, 0.05f);
  float t = 0;
  while (BOOST_BUTTON::BOOST_FILL > -0.1f && t < 3) s.frames(1), t += vkt::kStep;
  EXPECT_NEAR(t, 2, 0.1f);  // a full charge lasts 3 s
  // Draining alone stops in the first frame at or below 0, so a value near -0.2 proves the penalty
  // was applied.
  EXPECT_NEAR(BOOST_BUTTON::BOOST_FILL, -0.2f, 0.01f);
  vk::UiService::get().pointer_up(7);
  // Below 0 the charge recovers at 2/15 per second, so 1.5 s make up exactly the 0.2.
  s.seconds(1.5f);
  EXPECT_NEAR(BOOST_BUTTON::BOOST_FILL, 0, 0.02f);
}

TEST(ShiftLight, HoldingOverTheLimitFor09SecondsFailsTheRun) {
  Sandbox s({.keys = {{"GEAR", 1}}});  // the shift buttons show with the manual gearbox
  auto* light = s.engine().find_component<PEREGREV>();
  ASSERT_NE(light, nullptr);
  PEREGREV::SHIFT = 3;
  s.world.frames(48, 1.0f / 60);  // 0.8 s
  EXPECT_EQ(GAME_MANAGER::PARKOVKA_FALIED, 0);
  // 8 more frames bring the total to 56, or 0.93 s, just past the limit of 0.9 s.
  s.world.frames(8, 1.0f / 60);
  EXPECT_EQ(GAME_MANAGER::PARKOVKA_FALIED, 1);
}

// Each visit starts with a jump in from 50 m away, so the car enters the zone anew every time. The
// first one, in perfect condition, must not start the rest period, or the repair shortly after it
// would fail.
TEST(Repair, ZoneRestoresConditionThenRestsFor5Seconds) {
  Sandbox s;
  const vk::Vec3 zone{1000, 20.1f, 300}, away{1000, 20.1f, 250};
  s.frames(2);
  s.teleport(zone, 0);  // perfect condition: nothing happens
  s.frames(3);
  auto* repair = s.engine().find("REPAIR_ZONE");
  EXPECT_TRUE(repair->find_child("MARK")->active_self());
  s.teleport(away, 0);
  s.frames(3);
  GAME_MANAGER::CAR_LEVEL_ = 0.5f;
  s.car->maxspeed = 90;
  s.teleport(zone, 0);
  s.frames(3);
  EXPECT_FLOAT_EQ(GAME_MANAGER::CAR_LEVEL_, 1);
  // Repair brings back the top speed lost in crashes too, here to the prefab's 110 since no
  // upgrade is stored.
  EXPECT_FLOAT_EQ(s.car->maxspeed, 110);
  EXPECT_FALSE(repair->find_child("MARK")->active_self());
  s.teleport(away, 0);
  s.frames(3);
  GAME_MANAGER::CAR_LEVEL_ = 0.5f;
  s.teleport(zone, 0);
  s.frames(3);
  EXPECT_FLOAT_EQ(GAME_MANAGER::CAR_LEVEL_, 0.5f);  // resting
  s.seconds(5);
  s.teleport(away, 0);
  s.frames(3);
  s.teleport(zone, 0);
  s.frames(3);
  EXPECT_FLOAT_EQ(GAME_MANAGER::CAR_LEVEL_, 1);
}
