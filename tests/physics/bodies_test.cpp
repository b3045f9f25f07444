/*
 * Runs rigid bodies through forces, drag, teleports, loss of their body and bad input, in a world
 * without real assets. Most tests place a ball, run a step so that the physics body exists, change
 * something and read the result after more steps. A step is 0.02 s, so 50 steps make one second,
 * and the expected numbers rest on that. The height field test at the end needs no world and works
 * on plain data.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Scene.h"
#include "platform/core/HeightField.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"

using vkt::steps;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The engine reference points into the world, so w has to be declared before e.
struct BodyTest : ::testing::Test {
  vkt::TestWorld w{{.real_assets = false}};
  vk::Engine& e = w.engine();

  // A ball with the default radius, which rests with its centre 0.5 above the ground. The mass is
  // set before the next step, when the body is first simulated.
  vk::Rigidbody* ball(vk::Vec3 at, float mass = 10) {
    vk::GameObject* o = e.create_object("Ball");
    o->transform().set_position(at);
    o->add_component<vk::SphereCollider>();
    auto* b = o->add_component<vk::Rigidbody>();
    b->mass = mass;
    return b;
  }
};

TEST_F(BodyTest, ForceModesChangeVelocityAsTheyShould) {
  vk::Physics::set_gravity({0, 0, 0});
  // For 10 along x on 10 kg: Force gives 10 / 10 * 0.02 = 0.02, Acceleration skips the mass and
  // gives 10 * 0.02 = 0.2, Impulse skips the time and gives 10 / 10 = 1, and VelocityChange skips
  // both and gives 10.
  struct Case {
    vk::ForceMode mode;
    float expected;  // Δv after one step of a 10 along x on a 10 kg body
  } cases[] = {{vk::ForceMode::Force, 0.02f},
               {vk::ForceMode::Acceleration, 0.2f},
               {vk::ForceMode::Impulse, 1},
               {vk::ForceMode::VelocityChange, 10}};
  float x = 0;
  for (const Case& c : cases) {
    // Each ball is placed 10 further along x, so the ones already moving do not disturb it.
    vk::Rigidbody* b = ball({x += 10, 0, 0});
    steps(e, 1);
    b->add_force({10, 0, 0}, c.mode);
    steps(e, 1);
    EXPECT_NEAR(b->velocity().x, c.expected, 1e-4) << int(c.mode);
  }
  vk::Rigidbody* spun = ball({0, 0, 50});
  steps(e, 1);
  // The push acts 1 m to the right of the centre, so it both moves and turns the ball. No step
  // follows, so an impulse has to show in the velocity at once.
  spun->add_force_at_position({0, 0, 10}, spun->transform().position() + vk::Vec3{1, 0, 0},
                              vk::ForceMode::Impulse);
  EXPECT_NEAR(spun->velocity().z, 1, 1e-4);
  EXPECT_LT(spun->angular_velocity().y, -0.1f);  // pushed forwards on its right: turns left
}

// A car moves its centre of mass at run time (its marker follows the chassis); the body must
// follow without losing its speed.
TEST_F(BodyTest, CentreOfMassSetAtRunTimeTakesEffectAndKeepsTheMotion) {
  vk::Physics::set_gravity({0, 0, 0});
  vk::Rigidbody* b = ball({0, 0, 0});
  b->automatic_center_of_mass = false;
  steps(e, 1);
  // The ball is already moving when its centre of mass changes, so a body that was rebuilt from
  // rest would fail the velocity check.
  b->set_velocity({3, 0, 0});
  steps(e, 1);
  b->center_of_mass = {0, -0.4f, 0.2f};
  steps(e, 1);
  EXPECT_EQ(b->local_center_of_mass(), (vk::Vec3{0, -0.4f, 0.2f}));
  EXPECT_NEAR(b->velocity().x, 3, 1e-3);
  EXPECT_NEAR(b->world_center_of_mass().y, b->transform().position().y - 0.4f, 1e-4);
}

TEST_F(BodyTest, DragSlowsAndGravityCanBeSwitchedOff) {
  vk::Rigidbody* b = ball({0, 100, 0});
  b->use_gravity = false;
  b->drag = 1;
  steps(e, 1);
  b->set_velocity({10, 0, 0});
  steps(e, 50);  // 1 s
  // Each step divides the speed by 1 + drag * 0.02 = 1.02, which leaves about 3.7 of the 10 after
  // 50 steps.
  EXPECT_NEAR(b->velocity().x, 10 * std::pow(1 / 1.02f, 50), 0.05f);
  EXPECT_NEAR(b->transform().position().y, 100, 1e-4);
  b->use_gravity = true;
  // Drag is cleared so that one second of fall gives the full 9.81.
  b->drag = 0;
  steps(e, 50);
  EXPECT_NEAR(b->velocity().y, -9.81f, 0.01f);
}

TEST_F(BodyTest, PropMadeLooseFallsAndStopsWhereItLiesWhenReleased) {
  vkt::ground(e);
  vk::GameObject* prop = e.create_object("Prop");
  prop->transform().set_position({0, 3, 0});
  prop->add_component<vk::BoxCollider>();
  steps(e, 10);
  EXPECT_NEAR(prop->transform().position().y, 3, 1e-6);  // static until it has a body
  auto* body = prop->add_component<vk::Rigidbody>();
  body->mass = 20;
  // The pushes to the right and to the left cancel, which leaves one up and one forward.
  for (vk::Vec3 push : {vk::Vec3::up(), vk::Vec3::forward(), vk::Vec3::right(), -vk::Vec3::right()})
    body->add_force(push * 100);
  steps(e, 150);
  EXPECT_NEAR(prop->transform().position().y, 0.5f, 0.05f);
  vk::Vec3 lying = prop->transform().position();
  // This removes the body component and leaves the prop and its collider in the scene.
  e.destroy(body);
  steps(e, 50);
  // Compared exactly: once released, the prop must not settle further or snap back to where it
  // started.
  EXPECT_EQ(prop->transform().position(), lying);
  vk::RaycastHit hit;
  ASSERT_TRUE(vk::Physics::raycast(lying + vk::Vec3{0, 5, 0}, {0, -1, 0}, &hit));
  EXPECT_EQ(hit.game_object, prop);  // still there as a static collider
}

TEST_F(BodyTest, TeleportKeepsVelocityAndKinematicBodiesPush) {
  vk::Physics::set_gravity({0, 0, 0});
  vk::Rigidbody* b = ball({0, 0, 0});
  steps(e, 1);
  b->set_velocity({1, 0, 0});
  steps(e, 1);
  // Moving the transform is a jump, not a motion, so the speed of 1 must survive it: one more
  // second takes the ball from 100 to 101.
  b->transform().set_position({100, 0, 0});
  steps(e, 50);
  EXPECT_NEAR(b->transform().position().x, 101, 0.05f);

  vk::Rigidbody* pusher = ball({0, 0, 20});
  pusher->is_kinematic = true;
  // The two balls start 2 m apart with a radius of 0.5 each, so the pusher crosses a gap of 1 m
  // before it touches.
  vk::Rigidbody* pushed = ball({0, 0, 22});
  steps(e, 1);
  for (int i = 0; i < 50; ++i) {
    pusher->transform().translate({0, 0, 0.1f}, true);  // 5 m/s
    steps(e, 1);
  }
  EXPECT_GT(pushed->velocity().z, 3);
  // Fifty moves of 0.1 take the pusher from 20 to 25: the contact must not hold a kinematic body
  // back.
  EXPECT_NEAR(pusher->transform().position().z, 25, 1e-3);
}

TEST_F(BodyTest, BadInputIsRefusedWithAMessageAndNeverPoisonsTheWorld) {
  // Created first, so that it catches the warnings of everything built below.
  vkt::Warnings warnings;
  vkt::ground(e);
  for (float mass : {0.0f, -5.0f, kNaN}) {
    vk::Rigidbody* b = ball({0, 2, 0}, mass);
    steps(e, 100);
    EXPECT_NEAR(b->transform().position().y, 0.5f, 0.02f) << mass;  // simulated as 1 kg
    // The ball is removed before the next one drops on the same spot, or that one would come to
    // rest on top of it.
    e.destroy(&b->game_object());
    steps(e, 1);
  }
  EXPECT_TRUE(warnings.any("mass"));

  vk::Rigidbody* b = ball({0, 2, 0});
  // The body is already simulated when the bad values arrive, so each call has to refuse them
  // itself.
  steps(e, 5);
  b->add_force({kNaN, 0, 0});
  b->add_torque({0, std::numeric_limits<float>::infinity(), 0});
  b->set_velocity({0, kNaN, 0});
  b->add_force_at_position({1, 0, 0}, {kNaN, 0, 0});
  b->transform().set_position({kNaN, 0, 0});
  steps(e, 50);
  EXPECT_TRUE(vk::is_finite(b->transform().position()));
  EXPECT_TRUE(vk::is_finite(b->velocity()));
  EXPECT_TRUE(warnings.any("force"));
  EXPECT_TRUE(warnings.any("not a finite"));

  vk::GameObject* flat = e.create_object("Flat");
  vk::MeshData line;
  // Three points on one line make a triangle without area.
  line.vertices = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  line.triangles = {0, 1, 2};
  flat->add_component<vk::MeshCollider>()->set_mesh(line);
  vk::GameObject* broken = e.create_object("Broken");
  vk::MeshData bad = vk::MeshData::box({1, 1, 1});
  // Index 99 lies beyond the vertices of the box. Two more indices complete the triangle, so the
  // range is the one thing wrong with the list.
  bad.triangles.push_back(99);
  bad.triangles.push_back(0);
  bad.triangles.push_back(1);
  broken->add_component<vk::MeshCollider>()->set_mesh(bad);
  vk::GameObject* thin = e.create_object("Thin");
  thin->add_component<vk::BoxCollider>()->size = {1, 0, 1};
  steps(e, 2);
  EXPECT_TRUE(warnings.any("no area"));
  EXPECT_TRUE(warnings.any("out of range"));
  EXPECT_TRUE(warnings.any("degenerate"));

  vkt::Car car = vkt::car(e, {10, 0.7f, 0});
  // One wheel gets a torque that is not a number and another a negative radius; the car as a whole
  // must still end up at a finite position.
  car.wheels[0]->motor_torque = kNaN;
  car.wheels[1]->radius = -1;
  steps(e, 50);
  EXPECT_TRUE(warnings.any("motor_torque"));
  EXPECT_TRUE(warnings.any("radius"));
  EXPECT_TRUE(vk::is_finite(car.root->transform().position()));
  EXPECT_TRUE(std::isfinite(car.wheels[0]->rpm()));

  // A direction that is not a number and one of zero length both count as a miss.
  EXPECT_FALSE(vk::Physics::raycast({0, 5, 0}, {0, kNaN, 0}));
  EXPECT_FALSE(vk::Physics::raycast({0, 5, 0}, {0, 0, 0}));
  vk::Physics::set_gravity({0, kNaN, 0});
  EXPECT_TRUE(vk::is_finite(vk::Physics::gravity()));
  EXPECT_TRUE(warnings.any("ray cast"));
  EXPECT_TRUE(vk::Physics::raycast({0, 5, 0}, {0, -1, 0}));  // the world still works
}

// The field has 3 by 2 samples over an area of 2 by 1, so its cells are 1 by 1. The heights run
// along x first: 0, 1, 2 at the near edge and 1, 3, 2 at the far one.
TEST(HeightField, SamplesOnTheCellTrianglesAndReadsItsDescription) {
  vk::HeightField f(3, 2, {2, 1}, {0, 1, 2, 1, 3, 2});
  EXPECT_FLOAT_EQ(f.sample(0, 0), 0);
  EXPECT_FLOAT_EQ(f.sample(1, 1), 3);
  // Each cell is split along the diagonal from (0, 0) to (1, 1). This point lies on the triangle
  // with heights 0, 1 and 3, which gives 1.25; blending all four corners would give 1.1875.
  EXPECT_FLOAT_EQ(f.sample(0.75f, 0.25f), 0.75f + 0.25f * 2);      // lower triangle
  EXPECT_FLOAT_EQ(f.sample(0.25f, 0.75f), 0.75f * 1 + 0.25f * 2);  // upper triangle
  EXPECT_FLOAT_EQ(f.sample(-5, -5), 0);                            // clamped at the edge
  // The slopes here are 1 along x and 2 along z, so the normal is (-1, 1, -2) scaled to length 1.
  EXPECT_NEAR(f.normal(0.75f, 0.25f).x, -1 / std::sqrt(1 + 1 + 4.0f), 1e-5);
  // A single height describes a flat field, so any point reads 4.
  auto parsed = vk::HeightField::from_json({{"size", {10, 20}}, {"samples", {2, 2}}, {"height", 4}});
  EXPECT_FLOAT_EQ(parsed.sample(3, 7), 4);
  // Two by two samples need four heights, and two are given.
  EXPECT_THROW(vk::HeightField::from_json({{"size", {10, 20}}, {"samples", {2, 2}}, {"heights", {1, 2}}}),
               std::invalid_argument);
  // One sample across leaves no cell to interpolate in, even though the number of heights matches.
  EXPECT_THROW(vk::HeightField(1, 5, {1, 1}, {1, 2, 3, 4, 5}), std::invalid_argument);
}

}  // namespace
