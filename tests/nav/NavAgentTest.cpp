/*
 * Checks the velocity that vk::NavAgent asks for, without running a frame. Each answer follows
 * from the agent's position, destination and limits at the moment of the call, so the tests just
 * set those and read the result.
 */
#include <gtest/gtest.h>

#include "harness/TestWorld.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavAgent.h"

namespace {

// Members are built in this order: the world must exist before the object, and the object before
// its agent.
struct Agent {
  vkt::TestWorld w{vkt::WorldOptions{.real_assets = false}};
  vk::GameObject* o = w.engine().create_object("Agent");
  vk::NavAgent* a = o->add_component<vk::NavAgent>();
};

TEST(NavAgent, WantsNothingWithoutADestination) {
  Agent t;
  EXPECT_EQ(t.a->desired_velocity().length(), 0);
  EXPECT_EQ(t.a->remaining_distance(), 0);
}

TEST(NavAgent, HeadsStraightForTheDestinationOnTheGroundPlane) {
  Agent t;
  t.a->speed = 2;
  t.o->transform().set_position({1, 0, 1});
  t.a->set_destination({4, 7, 5});  // 3 across, 4 along, 7 up
  EXPECT_FLOAT_EQ(t.a->remaining_distance(), 5);
  // Height is ignored, so the distance is 5 and the speed of 2 splits into 2 * 3/5 = 1.2 and 2 *
  // 4/5 = 1.6.
  const vk::Vec3 v = t.a->desired_velocity();
  EXPECT_NEAR(v.x, 1.2f, 1e-5f);
  EXPECT_NEAR(v.y, 0, 1e-6f);
  EXPECT_NEAR(v.z, 1.6f, 1e-5f);
}

TEST(NavAgent, SlowsOnArrivalAndStopsWithinTheStoppingDistance) {
  Agent t;
  t.a->speed = 10;
  t.a->acceleration = 2;
  t.a->stopping_distance = 1;
  t.a->set_destination({0, 0, 5});  // 4 m left to brake in: at most sqrt(2*2*4) = 4 m/s
  EXPECT_NEAR(t.a->desired_velocity().length(), 4, 1e-4f);
  // Half a metre is left, inside the stopping distance of 1.
  t.o->transform().set_position({0, 0, 4.5f});
  EXPECT_EQ(t.a->desired_velocity().length(), 0);
  t.a->reset_path();
  EXPECT_FALSE(t.a->has_destination());
}

}  // namespace
