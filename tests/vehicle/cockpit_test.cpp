// The cockpit on the real prefab in the sandbox: the on-screen steering wheel and tilt, dents and
// their repair, chassis lean, the dashboard, cabin options, the engine-start hint, the watcher
// and the rain cabin.
#include <gtest/gtest.h>

#include <cmath>

#include "Sandbox.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiService.h"
#include "vehicle/LOOK_AT2.h"
#include "vehicle/RovakCamManager.h"
#include "vehicle/RovakDashboardInputs.h"
#include "vehicle/RovakUIController.h"
#include "vehicle/kabina_control.h"

using vkt::Sandbox;

namespace {

// Adds to the default settings instead of replacing them. The sandbox stores the keys in order, so
// a key that repeats a default wins because it comes later.
vkt::SandboxOptions with(std::vector<std::pair<std::string, int>> keys) {
  vkt::SandboxOptions o;
  o.keys.insert(o.keys.end(), keys.begin(), keys.end());
  return o;
}

// Angle about the screen normal, degrees in -180..180.
float roll(const vk::GameObject& o) { return vk::delta_angle(0, o.transform().local_euler_angles().z); }

// Drives the on-screen wheel with one finger along a circle round its centre: bearings in degrees
// clockwise from the screen's up direction, one physics step per point.
struct WheelFinger {
  Sandbox& s;
  vk::GameObject& wheel;
  float radius;
  // Sine goes to x and cosine to y, so bearing 0 is straight up and 90 is to the right. The centre
  // is read afresh on every call.
  vk::Vec2 at(float bearing) const {
    const vk::Vec2 c = wheel.get_component<vk::RectTransform>()->screen_rect().center();
    const float a = bearing * vk::kDeg2Rad;
    return c + vk::Vec2{std::sin(a), std::cos(a)} * radius;
  }
  // Pressing the object works whatever covers it, but puts the pointer at the centre. The move to
  // the starting bearing comes before the frame, so the first step already sees the finger there.
  void press(float bearing) {
    vk::UiService::get().pointer_down(wheel, 3);
    vk::UiService::get().pointer_move(at(bearing), 3);
    s.frames(1);
  }
  // Starts one 5 degree step past the first bearing, since press has already put the finger there.
  // Equal bearings give no points at all: the step is then -5 and the first bearing is already
  // below the end. A span that is not a multiple of 5 stops short of the end.
  void sweep(float from, float to) {
    const float step = to > from ? 5 : -5;
    for (float b = from + step; step > 0 ? b <= to : b >= to; b += step) {
      vk::UiService::get().pointer_move(at(b), 3);
      s.frames(1);
    }
  }
  // Lifts the finger where it last was, under the same pointer id as the press.
  void release() { vk::UiService::get().pointer_up(3); }
};

}  // namespace

// Each case gets a new sandbox, so the wheel starts from 0. The full circle sweeps 355 degrees,
// from 2 to 357, and must stop at 270; the circle of radius 4 must not count at all.
TEST(SteeringWheel, TurnsByTheChangeOfBearingOutsideTheDeadZone) {
  struct Case {
    const char* what;
    float radius, from, to;
    float angle;
  } cases[] = {
      {"quarter turn clockwise on the right", 80, 0, 90, 90},
      {"quarter turn anticlockwise on the left", 80, 0, -90, -90},
      {"a press off the top turns nothing by itself", 80, 120, 120, 0},
      {"circles inside the dead zone", 4, 0, 350, 0},
      {"a full circle stops at the maximum", 80, 2, 357, 270},
  };
  for (const Case& c : cases) {
    Sandbox s(with({{"CONTROL", 1}}));
    vk::GameObject* wheel = s.world.object("CAR_CONTROLS/STEERING_WHEEL");
    ASSERT_TRUE(wheel->active_self());
    WheelFinger f{s, *wheel, c.radius};
    f.press(c.from);
    f.sweep(c.from, c.to);
    EXPECT_NEAR(s.car->steeringWheelAngle, c.angle, 0.5f) << c.what;
    // One more step with the finger still, so that the steer is compared with a wheel angle that
    // no longer changes.
    s.frames(1);
    EXPECT_FLOAT_EQ(s.car->steerInput, car::steering_wheel_steer(s.car->steeringWheelAngle, 270)) << c.what;
    // Clockwise is a negative roll, hence the minus. Both sides are wrapped to -180..180: a wheel
    // angle of 270 is compared as a roll of 90.
    EXPECT_NEAR(roll(*wheel), vk::delta_angle(0, -s.car->steeringWheelAngle), 0.5f) << c.what;
    EXPECT_FLOAT_EQ(wheel->get_component<vk::Image>()->color.a, 1) << c.what;
  }
}

TEST(SteeringWheel, NotInteractableItIgnoresTouches) {
  Sandbox s(with({{"CONTROL", 1}}));
  vk::GameObject* wheel = s.world.object("CAR_CONTROLS/STEERING_WHEEL");
  // The wheel is given a button just to be switched off; the touches that follow are the same ones
  // that turn it by 90 in the test above.
  wheel->add_component<vk::Button>()->interactable = false;
  WheelFinger f{s, *wheel, 80};
  f.press(0);
  f.sweep(0, 90);
  EXPECT_EQ(s.car->steeringWheelAngle, 0);
  EXPECT_FLOAT_EQ(wheel->get_component<vk::Image>()->color.a, 0.5f);
}

TEST(SteeringWheel, ReleasedItReturnsTenDegreesAStepAndSnapsToZero) {
  Sandbox s(with({{"CONTROL", 1}}));
  vk::GameObject* wheel = s.world.object("CAR_CONTROLS/STEERING_WHEEL");
  WheelFinger f{s, *wheel, 80};
  f.press(0);
  // Ending on 95 rather than a multiple of 10 leaves a remainder of 5, which the snap to zero
  // needs: 95 - 4 × 10 = 55, then 55 - 5 × 10 = 5.
  f.sweep(0, 95);
  f.release();
  s.frames(4);
  EXPECT_NEAR(s.car->steeringWheelAngle, 55, 0.5f);
  s.frames(5);
  EXPECT_NEAR(s.car->steeringWheelAngle, 5, 0.5f);
  s.frames(1);  // closer than a step: straight to 0
  EXPECT_EQ(s.car->steeringWheelAngle, 0);
  EXPECT_FLOAT_EQ(wheel->get_component<vk::Image>()->color.a, 0.5f);
}

TEST(Controls, TheSettingChoosesArrowsWheelOrTilt) {
  struct Case {
    int control;
    bool arrows, wheel;
    float tilt_steer;  // steer from a tilt of 0.2 with TILT 3
  } cases[] = {{0, true, false, 0}, {1, false, true, 0}, {2, false, false, 0.6f}};
  for (const Case& c : cases) {
    Sandbox s(with({{"CONTROL", c.control}, {"TILT", 3}}));
    EXPECT_EQ(s.world.object("CAR_CONTROLS/LEFT")->active_self(), c.arrows) << c.control;
    EXPECT_EQ(s.world.object("CAR_CONTROLS/RIGHT")->active_self(), c.arrows) << c.control;
    EXPECT_EQ(s.world.object("CAR_CONTROLS/STEERING_WHEEL")->active_self(), c.wheel) << c.control;
    // The tilt is set in every case, so the zeros for arrows and wheel show that they ignore it.
    // With tilt chosen, 0.2 × 3 = 0.6.
    s.input().set_tilt(0.2f);
    s.frames(2);
    EXPECT_NEAR(s.car->steerInput, c.tilt_steer, 1e-5f) << c.control;
  }
}

namespace {

// A head-on hit at 20 m/s against the middle of the bonnet.
vk::Collision front_hit(RovakCarControllerV2& car) {
  vk::Collision hit;
  const vk::Vec3 fwd = car.transform().forward();
  hit.relative_velocity = fwd * 20;
  vk::ContactPoint cp;
  cp.point = car.transform().transform_point({0, 0.7f, 1.9f});
  cp.normal = -fwd;
  hit.contacts.push_back(cp);
  return hit;
}

// The largest distance any vertex has moved. Vertices are matched by index, so b must hold at
// least as many as a.
float worst_offset(const std::vector<vk::Vec3>& a, const std::vector<vk::Vec3>& b) {
  float worst = 0;
  for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, vk::distance(a[i], b[i]));
  return worst;
}

}  // namespace

TEST(Dents, AHitDentsAroundTheContactAndRepairingSmoothsThemOut) {
  Sandbox s;
  vk::MeshRenderer* body = s.car->deformableMeshes[0].get();
  // A copy, not a reference: the mesh is changed in place below, and this keeps the shape to
  // compare with.
  const std::vector<vk::Vec3> rest = body->editable_mesh().vertices;
  s.car->on_collision(front_hit(*s.car));
  const std::vector<vk::Vec3> dented = body->editable_mesh().vertices;
  const float worst = worst_offset(dented, rest);
  EXPECT_GT(worst, 0.01f);
  EXPECT_FALSE(s.car->repaired);
  EXPECT_EQ(RovakCamManager::DEFORM, 1);
  // The far end of the body keeps its shape.
  const vk::Vec3 contact = s.car->transform().transform_point({0, 0.7f, 1.9f});
  for (size_t i = 0; i < rest.size(); ++i) {
    if (vk::distance(body->transform().transform_point(rest[i]), contact) > 1.0f) {
      // Exact equality is meant: vertices further than 1 m from the contact must not be touched at
      // all.
      ASSERT_EQ(dented[i], rest[i]) << i;
    }
  }

  s.car->repairNow = true;
  s.frames(1);  // each vertex goes 2 × frame time of the way back
  // 2 × 0.02 = 0.04 of the way back, so 0.96 of the worst offset is left after one step.
  EXPECT_NEAR(worst_offset(body->editable_mesh().vertices, rest), worst * (1 - 2 * vkt::kStep), 1e-4f);
  EXPECT_FALSE(s.car->repaired);
  // 200 further steps of 0.96 leave less than a thousandth of the dent. The gradual repair ends
  // within a tolerance, while REPAIR below must restore the exact rest shape.
  s.seconds(4);
  EXPECT_TRUE(s.car->repaired);
  EXPECT_LT(worst_offset(body->editable_mesh().vertices, rest), s.car->minimumVertDistanceForDamagedMesh);

  s.car->on_collision(front_hit(*s.car));
  s.car->REPAIR();  // at once
  EXPECT_EQ(body->editable_mesh().vertices, rest);
  EXPECT_TRUE(s.car->repaired);
}

TEST(ChassisLean, LevelAtRestLeansBoundedInATurn) {
  Sandbox s;
  s.teleport(vkt::kStraight, vkt::kStraightYaw);
  // Time for the car to settle, so that the rotation kept as rest belongs to a car that is
  // standing still.
  s.seconds(2.5f);
  vk::GameObject* chassis = s.car->chassis.get();
  const vk::Quat rest = chassis->transform().local_rotation();
  EXPECT_TRUE(s.car->sleepingRigid);
  s.gas(1);
  s.seconds(4);
  s.steer(1);
  // Full steering at speed builds up the lean; the checks that follow want it visible, yet within
  // 3 either way.
  s.seconds(1.5f);
  EXPECT_GT(std::fabs(s.car->horizontalLean), 0.2f);
  EXPECT_LE(std::fabs(s.car->horizontalLean), 3);
  EXPECT_LE(std::fabs(s.car->verticalLean), 3);
  const vk::Vec3 e = chassis->transform().local_euler_angles();
  // Euler angles may come back as 359 for a lean of -1, so they are wrapped before the comparison.
  EXPECT_NEAR(vk::delta_angle(0, e.z), s.car->horizontalLean, 0.01f);
  EXPECT_NEAR(vk::delta_angle(0, e.x), s.car->verticalLean, 0.01f);
  EXPECT_FALSE(chassis->transform().local_rotation() == rest);
}

TEST(ChassisLean, TheBodysCentreOfMassFollowsItsMarker) {
  Sandbox s;
  s.teleport(vkt::kStraight, vkt::kStraightYaw);
  s.seconds(2.5f);
  s.gas(1);
  s.seconds(1);
  vk::GameObject* marker = s.car->COM.get();
  ASSERT_NE(marker, nullptr);
  marker->transform().set_local_position(marker->transform().local_position() + vk::Vec3{0, -0.1f, 0.2f});
  s.frames(1);
  // The body's centre of mass is in the car's own space, so the marker's world position is
  // converted. This holds wherever the marker hangs below the car.
  const vk::Vec3 want = s.car->transform().inverse_transform_point(marker->transform().position());
  EXPECT_NEAR(vk::distance(s.body().center_of_mass, want), 0, 1e-4f);
  EXPECT_FALSE(s.body().automatic_center_of_mass);
}

TEST(Controls, EveryShownControlTakesATapAtItsCentre) {
  // The driving interface's own displays (condition bar, pause button) are drawn over these
  // controls; none may sit under them.
  for (int control : {0, 1}) {
    Sandbox s(with({{"CONTROL", control}, {"GEAR", 1}}));
    vk::GameObject* root = s.world.object("CAR_CONTROLS");
    std::vector<vk::GameObject*> controls;
    // Controls come from three sources: buttons, driving controllers and the wheel, which carries
    // neither by default in this list. An object found twice is simply checked twice.
    for (auto* b : root->get_components_in_children<vk::Button>()) controls.push_back(&b->game_object());
    for (auto* b : root->get_components_in_children<RovakUIController>())
      controls.push_back(&b->game_object());
    if (s.car->CNTRL == 1) controls.push_back(s.world.object("CAR_CONTROLS/STEERING_WHEEL"));
    // Keeps the loop below from passing on an empty or nearly empty list.
    EXPECT_GE(controls.size(), 15u);
    for (vk::GameObject* o : controls) {
      const vk::Vec2 c = o->get_component<vk::RectTransform>()->screen_rect().center();
      vk::GameObject* hit = vk::UiService::get().hit_test(c);
      // Paths are compared rather than pointers, so a failure names the object in the way; a miss
      // reads as "nothing".
      EXPECT_EQ(hit ? hit->path() : "nothing", o->path()) << "tap at the centre of " << o->path();
    }
  }
}

TEST(Controls, TappingStartStopsAndRestartsTheEngine) {
  Sandbox s;
  s.seconds(2.5f);
  ASSERT_TRUE(s.car->engineRunning);
  vk::GameObject* start = s.world.object("CAR_CONTROLS/DASH_BUTTONS/START");
  const vk::Vec2 c = start->get_component<vk::RectTransform>()->screen_rect().center();
  EXPECT_EQ(vk::UiService::get().click(c), start);
  // Stopping takes effect within the click, with no frame in between, whereas the restart needs
  // time to run.
  EXPECT_FALSE(s.car->engineRunning);
  vk::UiService::get().click(c);
  s.seconds(2.5f);
  EXPECT_TRUE(s.car->engineRunning);
}

TEST(Dashboard, PublishesTheCarsValuesAndTurnsTheNeedles) {
  Sandbox s;
  // The gauges are hidden in the chase view, kept up to date all the same.
  auto* dash = s.world.object("CAR_CONTROLS")->get_component<RovakDashboardInputs>();
  ASSERT_NE(dash, nullptr);
  s.teleport(vkt::kStraight, vkt::kStraightYaw);
  s.seconds(2.5f);
  s.gas(1);
  while (vk::Time::frame_count() % 5 != 4) s.frames(1);
  s.seconds(3);  // ends on a frame that is not a 5th: the rev value is the one of the last 5th
  EXPECT_NE(vk::Time::frame_count() % 5, 0);
  EXPECT_FLOAT_EQ(dash->KMH, s.car->speed);
  EXPECT_FLOAT_EQ(dash->Gear, float(s.car->currentGear));
  EXPECT_FALSE(dash->Park);
  EXPECT_NEAR(roll(*dash->RPMNeedle), vk::delta_angle(0, -s.car->engineRPM / 50), 0.01f);
  EXPECT_NEAR(roll(*dash->KMHNeedle), vk::delta_angle(0, -s.car->speed * 2.22f), 0.01f);
  // The digital readout: whole km/h and the gear counted from 1.
  auto shown = [&](const char* path) { return s.world.object(path)->get_component<vk::Text>()->text; };
  EXPECT_GT(s.car->speed, 20);
  EXPECT_EQ(shown("CAR_CONTROLS/DASHBOARD/READOUT/SPEED"), std::to_string(std::lround(s.car->speed)));
  EXPECT_EQ(shown("CAR_CONTROLS/DASHBOARD/READOUT/GEAR"), std::to_string(s.car->currentGear + 1));
  s.input().set_axis("Jump", 1);
  s.frames(1);
  EXPECT_TRUE(dash->Park);
  // Past 125 km/h the speed needle stays where it was.
  s.car->speed = 130;
  const float needle = roll(*dash->KMHNeedle);
  s.car->on_update();
  EXPECT_FLOAT_EQ(roll(*dash->KMHNeedle), needle);
  // Rolling backwards shows reverse.
  s.input().set_axis("Jump", 0);
  s.gas(-1);
  s.seconds(4);
  EXPECT_FLOAT_EQ(dash->Gear, -1);
  s.frames(1);
  EXPECT_EQ(shown("CAR_CONTROLS/DASHBOARD/READOUT/GEAR"), "R");
}

TEST(CabinOptions, HandsAndEmblemFollowTheSettings) {
  struct Case {
    int hands, bpan;
  } cases[] = {{0, 0}, {1, 1}};
  for (const Case& c : cases) {
    Sandbox s(with({{"HANDS", c.hands}, {"BPAN", c.bpan}}));
    vk::GameObject* cabin = s.car->game_object().find_child("KABINA");
    vk::GameObject* bpan = cabin->find_child("BPAN");
    // Read before the cabin is shown, because showing it is what moves the panel.
    const vk::Vec3 pos = bpan->transform().local_position();
    cabin->set_active(true);  // the cabin is made when it is first shown
    EXPECT_EQ(cabin->find_child("HANDS_ROOT/HANDS")->active_self(), c.hands == 1);
    EXPECT_EQ(bpan->find_child("EMBLEMA")->active_self(), c.bpan == 1);
    const vk::Vec3 moved = bpan->transform().local_position();
    EXPECT_FLOAT_EQ(moved.y, c.bpan ? -1.3f : pos.y);
    EXPECT_FLOAT_EQ(moved.z, pos.z);
    if (c.bpan) {
      EXPECT_FLOAT_EQ(bpan->transform().local_scale().y, 0.01473261f);
    }
  }
}

TEST(CabinOptions, RainCabinOnlyWhenItRains) {
  // In rain the control component is gone, KABIN2 exists and both DVOR objects are shown; in other
  // weather all of this is reversed.
  for (int weather : {1, 2}) {
    vkt::SandboxOptions o;
    o.weather = weather;
    Sandbox s(o);
    s.frames(1);
    vk::GameObject* rain = s.car->game_object().find_child("KABINA/RAIN");
    EXPECT_EQ(rain->get_component<kabina_control>() == nullptr, weather == 2) << weather;  // done with rain
    EXPECT_EQ(rain->find_child("KABIN2") != nullptr, weather == 2) << weather;
    EXPECT_EQ(rain->find_child("DVOR1")->active_self(), weather == 2) << weather;
    EXPECT_EQ(rain->find_child("DVOR2")->active_self(), weather == 2) << weather;
  }
}

TEST(EngineStartHint, FillsAfterThePressThenGoesAway) {
  Sandbox s;
  auto* hint = s.world.object("CAR_CONTROLS/ENGINE_START")->get_component<vk::Image>();
  s.frames(5);
  EXPECT_FLOAT_EQ(hint->fill_amount, 0);  // waits for the press
  ASSERT_TRUE(s.world.object("CAR_CONTROLS/DASH_BUTTONS/START")->get_component<vk::Button>()->click());
  s.frames(10);
  // 10 steps give 0.3, so the fill grows by 0.03 a step. After 34 steps it would be 1.02, past
  // full, and the object must be gone.
  EXPECT_NEAR(hint->fill_amount, 0.3f, 1e-4f);
  s.frames(24);
  EXPECT_EQ(s.world.object("CAR_CONTROLS/ENGINE_START"), nullptr);
}

TEST(Watcher, TurnsToFaceAwayFromANearPlayerAndShowsItsBase) {
  struct Case {
    float metres;
    bool base;
  } cases[] = {{50, true}, {200, true}, {300, false}};
  for (const Case& c : cases) {
    Sandbox s;
    vk::GameObject* w = s.engine().create_object("WATCHER");
    // The watcher stands on the +x side of the car, so facing away from the player means looking
    // along +x.
    w->transform().set_position(s.position() + vk::Vec3{c.metres, 3, 0});
    vk::GameObject* base = s.engine().create_object("BASE", w);
    auto* watcher = w->add_component<LOOK_AT2>();
    watcher->BASE = base;
    s.frames(1);
    EXPECT_FALSE(base->active_self());
    while (vk::Time::frame_count() % 100 != 1) s.frames(1);
    // The loop above stops one frame after a multiple of 100, and the base is checked 50 frames
    // later.
    s.seconds(1);
    EXPECT_EQ(base->active_self(), c.base) << c.metres;
    const vk::Vec3 away = vk::Vec3{1, 0, 0};
    const vk::Quat before = w->transform().rotation();
    s.frames(20);
    // 110 just separates the cases: at 50 m the watcher turns, at 200 and 300 m it keeps its
    // rotation. The clamp below matters because rounding can push the dot product past 1, where
    // acos gives no number.
    if (c.metres < 110) {
      EXPECT_LT(std::acos(std::clamp(dot(w->transform().forward(), away), -1.0f, 1.0f)) * vk::kRad2Deg, 2)
          << c.metres;
    } else {
      EXPECT_TRUE(w->transform().rotation() == before) << c.metres;  // too far to care
    }
  }
}

TEST(Cameras, OrbitViewCirclesTheCarAtTheChaseDistance) {
  Sandbox s;
  auto* cams = s.engine().find_component<RovakCamManager>();
  cams->useOrbitCamera = true;
  cams->cameraChangeCount = 0;
  // One change from 0 selects view 1, which the next line requires before the orbit is measured.
  cams->ChangeCamera();
  ASSERT_EQ(cams->cameraChangeCount, 1);
  // Bearing of the camera seen from the car: 0 along +z and growing towards +x.
  auto bearing = [&] {
    const vk::Vec3 d = vk::Camera::main()->transform().position() - s.position();
    return std::atan2(d.x, d.z) * vk::kRad2Deg;
  };
  // Lets the camera take its place in the new view before the starting bearing is read.
  s.frames(1);
  const float start = bearing();
  s.seconds(2);
  const vk::Vec3 cam = vk::Camera::main()->transform().position(), car = s.position();
  EXPECT_NEAR(std::hypot(cam.x - car.x, cam.z - car.z), cams->dist, 0.01f);
  EXPECT_NEAR(cam.y - car.y, cams->height, 0.01f);
  EXPECT_NEAR(vk::delta_angle(start, bearing()), 30, 1);  // 15 degrees a second
  const vk::Vec3 to_car = (car - cam).normalized();
  // A dot product of 0.999 allows the view about 2.6 degrees off the car's position.
  EXPECT_GT(dot(vk::Camera::main()->transform().forward(), to_car), 0.999f);
}
