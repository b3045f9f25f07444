#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <vector>

#include "Scene.h"

using vkt::Car;
using vkt::steps;

namespace {

constexpr float kG = 9.81f;
constexpr float k100 = 100 / 3.6f;  // m/s

struct WheelTest : ::testing::Test {
  vkt::TestWorld w{{.real_assets = false}};
  vk::Engine& e = w.engine();
};

TEST_F(WheelTest, CarSettlesAtTargetCompressionCarryingItsWeight) {
  vkt::ground(e);
  Car c = vkt::car(e, {0, 1.0f, 0});
  steps(e, 200);
  float load = 0;
  for (auto* wh : c.wheels) {
    vk::WheelHit hit;
    ASSERT_TRUE(wh->get_ground_hit(hit));
    EXPECT_NEAR(wh->sprung_mass(), 300, 0.5);
    EXPECT_NEAR(wh->compression(), 0.150, 0.002) << wh->game_object().name;
    EXPECT_NEAR(hit.force, 2943, 15);
    load += hit.force;
  }
  EXPECT_NEAR(load, 1200 * kG, 20);
  EXPECT_LT(c.speed(), 1e-3);
}

// Wheels beyond the fourth run in a second group of lanes, partly empty.
TEST_F(WheelTest, SixWheelsShareTheWeightAndSettleAtTargetCompression) {
  vkt::ground(e);
  Car c = vkt::car(e, {0, 1.0f, 0});
  std::vector<vk::WheelCollider*> wheels(std::begin(c.wheels), std::end(c.wheels));
  for (float x : {-0.8f, 0.8f}) {
    vk::GameObject* o = e.create_object(x < 0 ? "ML" : "MR", c.root);
    o->transform().set_local_position({x, 0, 0});
    wheels.push_back(o->add_component<vk::WheelCollider>());
  }
  steps(e, 200);
  float load = 0;
  for (auto* wh : wheels) {
    vk::WheelHit hit;
    ASSERT_TRUE(wh->get_ground_hit(hit)) << wh->game_object().name;
    EXPECT_NEAR(wh->sprung_mass(), 200, 0.5);
    EXPECT_NEAR(wh->compression(), 0.150, 0.002) << wh->game_object().name;
    load += hit.force;
  }
  EXPECT_NEAR(load, 1200 * kG, 20);
  EXPECT_LT(c.speed(), 1e-3);
}

// The wheels push a dynamic ground down as hard as it holds the car up: with gravity on the car
// alone, the momentum of car and platform changes by the car's weight only.
TEST_F(WheelTest, DynamicGroundTakesTheReaction) {
  vk::GameObject* deck = e.create_object("Deck");
  deck->transform().set_position({0, -0.5f, 0});
  deck->add_component<vk::BoxCollider>()->size = {20, 1, 20};
  auto* platform = deck->add_component<vk::Rigidbody>();
  platform->mass = 5000;
  platform->use_gravity = false;
  platform->angular_drag = 0;
  Car c = vkt::car(e, {0, 0.7f, 0});
  steps(e, 50);
  float momentum = 1200 * c.body->velocity().y + 5000 * platform->velocity().y;
  EXPECT_NEAR(momentum, -1200 * kG * 50 * vkt::kStep, 1200 * kG * 0.01f);
  EXPECT_LT(platform->velocity().y, -1);
  for (auto* wh : c.wheels) EXPECT_TRUE(wh->is_grounded());
}

TEST_F(WheelTest, FreeRollingRpmMatchesSpeed) {
  vkt::ground(e);
  Car c = vkt::car(e, {0, 0.7f, 0});
  steps(e, 100);
  c.body->set_velocity({0, 0, k100});
  steps(e, 100);
  float v = c.body->velocity().z;
  EXPECT_GT(v, 26);
  for (auto* wh : c.wheels) {
    float expected = v / (2 * vk::kPi * wh->radius) * 60;
    EXPECT_NEAR(wh->rpm(), expected, expected * 0.02f) << wh->game_object().name;
    vk::WheelHit hit;
    ASSERT_TRUE(wh->get_ground_hit(hit));
    EXPECT_LT(std::fabs(hit.forward_slip), 0.005);
    EXPECT_LT(std::fabs(hit.sideways_slip), 0.005);
  }
}

TEST_F(WheelTest, LockedBrakingStopsAtTheCurveDistanceAndStaysStill) {
  vkt::ground(e);
  Car c = vkt::car(e, {0, 0.7f, 0});
  steps(e, 100);
  c.body->set_velocity({0, 0, k100});
  steps(e, 1);
  float start = c.root->transform().position().z;
  c.brake(3000, 3000);
  int n = 0;
  while (c.speed() > 0.01f && n < 1000) {
    steps(e, 1);
    ++n;
    if (n > 10 && c.speed() > 1) {
      for (auto* wh : c.wheels) EXPECT_EQ(wh->rpm(), 0) << "step " << n;
    }
  }
  float distance = c.root->transform().position().z - start;
  float predicted = k100 * k100 / (2 * 0.5f * kG);  // locked: slip −1, coefficient 0.5
  EXPECT_NEAR(predicted, 78.7, 0.1);
  EXPECT_NEAR(distance, predicted, predicted * 0.05f);
  EXPECT_NEAR(n * vkt::kStep, 5.7, 0.4);
  // Held still: the wheels stay at exactly 0 rpm and the body does not creep or shake.
  vk::Vec3 rest = c.root->transform().position();
  for (int i = 0; i < 100; ++i) {
    steps(e, 1);
    for (auto* wh : c.wheels) ASSERT_EQ(wh->rpm(), 0);
  }
  EXPECT_LT(vk::distance(c.root->transform().position(), rest), 1e-3);
  EXPECT_LT(c.speed(), 1e-3);
}

TEST_F(WheelTest, HandbrakeTurnSlidesSideways) {
  vkt::ground(e);
  Car c = vkt::car(e, {0, 0.7f, 0});
  steps(e, 100);
  c.body->set_velocity({0, 0, 20});
  steps(e, 25);
  c.wheels[0]->steer_angle = c.wheels[1]->steer_angle = 25;
  c.brake(0, 10000);
  float worst = 0;
  for (int i = 0; i < 100; ++i) {
    steps(e, 1);
    vk::WheelHit hit;
    if (c.wheels[3]->get_ground_hit(hit)) worst = std::max(worst, std::fabs(hit.sideways_slip));
    EXPECT_EQ(c.wheels[3]->rpm(), 0);
  }
  EXPECT_GT(worst, 0.25f);
}

TEST_F(WheelTest, ParkedOnASlopeWithBrakesStaysPut) {
  vk::GameObject* slope = vkt::ground(e);
  slope->transform().set_position({0, 0, 0});
  slope->transform().set_euler_angles({-10, 0, 0});  // rises towards +z
  Car c = vkt::car(e, {0, 0.8f, 0});
  c.root->transform().set_euler_angles({-10, 0, 0});
  c.brake(3000, 3000);
  steps(e, 100);
  vk::Vec3 parked = c.root->transform().position();
  steps(e, 250);
  EXPECT_LT(vk::distance(c.root->transform().position(), parked), 0.03f);
  for (auto* wh : c.wheels) EXPECT_EQ(wh->rpm(), 0);
}

TEST_F(WheelTest, WheelInTheAirSpinsUpAndBrakesToExactlyZero) {
  Car c = vkt::car(e, {0, 50, 0});
  c.body->use_gravity = false;
  vk::WheelCollider& wh = *c.wheels[2];
  wh.motor_torque = 250;
  steps(e, 25);
  EXPECT_FALSE(wh.is_grounded());
  EXPECT_NEAR(wh.angular_velocity(), 48.77, 0.05);
  EXPECT_NEAR(wh.rpm(), 465.7, 0.5);
  wh.motor_torque = 0;
  wh.brake_torque = 1000;
  int n = 0;
  while (wh.angular_velocity() != 0 && n < 100) {
    steps(e, 1);
    ++n;
  }
  EXPECT_NEAR(n * vkt::kStep, 0.12, 0.021);
  steps(e, 20);
  EXPECT_EQ(wh.angular_velocity(), 0);
}

// What the wheels saw on a drive at full throttle from 110 km/h down a 16 m wide strip.
struct Drive {
  float speed = 0;                // m/s at the end
  int ungrounded = 0;             // wheel-steps off the ground
  float worst_height = 0;         // largest |y| of a contact point: the road top is at 0
  float worst_tilt = 0;           // largest 1 − normal.y of a ground hit
  float compression[2] = {1, 0};  // range over the drive
  float slip[2] = {1, -1};        // rear forward slip range once spun up
};

// The strip is one box when slab is its whole length, else boxes of that length end to end.
Drive drive_down_strip(float slab) {
  constexpr float kLength = 1400;
  vkt::TestWorld world{{.real_assets = false}};
  vk::Engine& e = world.engine();
  for (float z = -kLength / 2; z < kLength / 2 - 1; z += slab) {
    vk::GameObject* g = e.create_object("Strip");
    g->transform().set_position({0, -0.5f, z + slab / 2});
    g->add_component<vk::BoxCollider>()->size = {16, 1, slab};
  }
  Car c = vkt::car(e, {0, 0.7f, -650});
  steps(e, 50);
  c.body->set_velocity({0, 0, 110 / 3.6f});
  c.wheels[2]->motor_torque = c.wheels[3]->motor_torque = 800;
  Drive d;
  for (int i = 0; i < 150; ++i) {
    steps(e, 1);
    for (auto* wh : c.wheels) {
      vk::WheelHit hit;
      if (!wh->get_ground_hit(hit)) {
        ++d.ungrounded;
        continue;
      }
      d.worst_tilt = std::max(d.worst_tilt, 1 - hit.normal.y);
      d.worst_height = std::max(d.worst_height, std::fabs(hit.point.y));
      d.compression[0] = std::min(d.compression[0], wh->compression());
      d.compression[1] = std::max(d.compression[1], wh->compression());
      if (i < 25 || wh == c.wheels[0] || wh == c.wheels[1]) continue;  // rear wheels, spun up
      d.slip[0] = std::min(d.slip[0], hit.forward_slip);
      d.slip[1] = std::max(d.slip[1], hit.forward_slip);
    }
  }
  d.speed = c.body->velocity().z;
  return d;
}

// A long road or a big floor as one box drives as the same road cut into short slabs.
TEST(WheelGround, OneLongBoxDrivesAsShortSlabs) {
  const Drive slabs = drive_down_strip(20), strip = drive_down_strip(1400);
  EXPECT_GT(slabs.speed, 110 / 3.6f);
  EXPECT_NEAR(strip.speed, slabs.speed, 0.01f * slabs.speed);
  for (const Drive* d : {&slabs, &strip}) {
    EXPECT_EQ(d->ungrounded, 0);
    EXPECT_LT(d->worst_tilt, 1e-5f);
    EXPECT_LT(d->worst_height, 1e-3f);
    EXPECT_NEAR(d->compression[0], 0.15f, 0.02f);
    EXPECT_NEAR(d->compression[1], 0.15f, 0.02f);
  }
  EXPECT_NEAR(strip.slip[0], slabs.slip[0], 0.005f);
  EXPECT_NEAR(strip.slip[1], slabs.slip[1], 0.005f);
}

TEST(FrictionCurve, PiecesMeetAndFlattenAtTheAsymptote) {
  vk::WheelFrictionCurve fwd;
  EXPECT_EQ(fwd.evaluate(0), 0);
  EXPECT_FLOAT_EQ(fwd.evaluate(0.4f), 1);
  EXPECT_FLOAT_EQ(fwd.evaluate(-0.4f), 1);
  EXPECT_FLOAT_EQ(fwd.evaluate(0.8f), 0.5f);
  EXPECT_FLOAT_EQ(fwd.evaluate(5), 0.5f);
  EXPECT_GT(fwd.evaluate(0.2f), 0.5f);
  fwd.stiffness = 0;
  EXPECT_EQ(fwd.evaluate(1), 0);
}

TEST_F(WheelTest, PoseFollowsSuspensionSteerAndSpin) {
  vkt::ground(e);
  Car c = vkt::car(e, {0, 0.7f, 0});
  steps(e, 150);
  vk::Vec3 p;
  vk::Quat q;
  c.wheels[0]->steer_angle = 30;
  c.wheels[0]->get_world_pose(p, q);
  vk::Vec3 hard = c.wheels[0]->transform().position();
  EXPECT_NEAR(hard.y - p.y, 0.15f, 0.003f);  // half of the travel at rest
  EXPECT_NEAR(p.y, 0.5f, 0.01f);             // the wheel touches the road
  vk::Vec3 fwd = q * vk::Vec3::forward();
  EXPECT_NEAR(fwd.x, std::sin(30 * vk::kDeg2Rad), 1e-3);
}

}  // namespace
