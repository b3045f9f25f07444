#include <gtest/gtest.h>

#include "Scene.h"
#include "platform/physics/SphereCollider.h"

using vkt::Car;
using vkt::EventLog;
using vkt::steps;

namespace {

// A road, a car driving at a steady 10 m/s, and a 4 m deep box trigger across the road at z = 20.
struct Drive {
  vkt::TestWorld w{{.real_assets = false}};
  vk::Engine& e = w.engine();
  Car car;
  vk::BoxCollider* gate = nullptr;
  EventLog* at_gate = nullptr;
  EventLog* at_car = nullptr;

  Drive() {
    vkt::ground(e);
    car = vkt::car(e, {0, 0.7f, 0});
    steps(e, 50);
    car.body->set_velocity({0, 0, 10});
    for (auto* wh : car.wheels) wh->motor_torque = 40;
    vk::GameObject* t = e.create_object("Gate");
    t->transform().set_position({0, 1, 20});
    gate = t->add_component<vk::BoxCollider>();
    gate->size = {6, 3, 4};
    gate->is_trigger = true;
    at_gate = t->add_component<EventLog>();
    at_car = car.root->add_component<EventLog>();
  }
  bool inside() const { return at_car->count("enter Gate") > at_car->count("exit Gate"); }
  void drive_in() {
    for (int i = 0; i < 300 && !inside(); ++i) steps(e, 1);
    ASSERT_TRUE(inside());
  }
};

TEST(Triggers, CarDrivenThroughEntersOnceStaysAndExitsOnce) {
  Drive d;
  steps(d.e, 300);  // 60 m: in and out again
  ASSERT_GT(d.car.root->transform().position().z, 30);
  for (EventLog* log : {d.at_gate, d.at_car}) {
    std::string other = log == d.at_gate ? "Car" : "Gate";
    EXPECT_EQ(log->count("enter " + other), 1);
    EXPECT_EQ(log->count("exit " + other), 1);
    EXPECT_GT(log->count("stay " + other), 10);
    ASSERT_FALSE(log->log.empty());
    EXPECT_EQ(log->log.front(), "enter " + other);  // enter, only stays, then the exit
    EXPECT_EQ(log->log.back(), "exit " + other);
    EXPECT_EQ(log->log.size(), size_t(log->count("stay " + other) + 2));
  }
}

TEST(Triggers, ExitIsDeliveredWhenTheTriggerGoesAwayWithTheCarInside) {
  enum class How { Disable, Deactivate, Remove };
  for (How how : {How::Disable, How::Deactivate, How::Remove}) {
    SCOPED_TRACE(int(how));
    Drive d;
    d.drive_in();
    steps(d.e, 3);
    switch (how) {
      case How::Disable:
        d.gate->set_enabled(false);
        break;
      case How::Deactivate:
        d.gate->game_object().set_active(false);
        break;
      case How::Remove:
        d.e.destroy(&d.gate->game_object());
        break;
    }
    steps(d.e, 30);
    EXPECT_EQ(d.at_car->count("exit Gate"), 1);
    EXPECT_EQ(d.at_car->log.back(), "exit Gate");
    if (how == How::Disable) {  // the trigger's object is still live and hears it too
      EXPECT_EQ(d.at_gate->count("exit Car"), 1);
      d.gate->set_enabled(true);  // back on with the car still inside: a new entry
      steps(d.e, 2);
      EXPECT_EQ(d.at_car->count("enter Gate"), 2);
    }
  }
}

TEST(Triggers, CarRemovedInsideTellsTheTrigger) {
  Drive d;
  d.drive_in();
  d.e.destroy(d.car.root);
  steps(d.e, 2);
  EXPECT_EQ(d.at_gate->count("exit Car"), 1);
  EXPECT_EQ(d.at_gate->log.back(), "exit Car");
}

TEST(Triggers, ChildColliderEventsReachTheBodyOwner) {
  Drive d;
  // A sensor below the car's body: its own object and the body's object both hear about it.
  vk::GameObject* nose = d.e.create_object("Nose", d.car.root);
  nose->transform().set_local_position({0, 0, 2.5f});
  nose->add_component<vk::SphereCollider>()->radius = 0.3f;
  auto* at_nose = nose->add_component<EventLog>();
  d.drive_in();
  steps(d.e, 5);
  EXPECT_EQ(at_nose->count("enter Gate"), 1);
  EXPECT_EQ(d.at_car->count("enter Gate"), 2);  // the chassis box and the nose
  EXPECT_EQ(d.at_gate->count("enter Nose"), 1);
  EXPECT_EQ(d.at_gate->count("enter Car"), 1);
}

// A gate that switches itself off and drops a new body the moment something enters.
struct Closer : vk::Component {
  VK_COMPONENT(Closer)
  int entered = 0;
  void on_trigger_enter(vk::Collider&) override {
    ++entered;
    get_component<vk::BoxCollider>()->set_enabled(false);
    vk::GameObject* b = engine().create_object("Dropped");
    b->transform().set_position({50, 5, 0});
    b->add_component<vk::SphereCollider>();
    b->add_component<vk::Rigidbody>();
  }
};

TEST(Triggers, HandlersMayChangeTheSceneDuringDelivery) {
  Drive d;
  auto* closer = d.gate->game_object().add_component<Closer>();
  steps(d.e, 200);
  EXPECT_EQ(closer->entered, 1);
  EXPECT_EQ(d.at_car->count("enter Gate"), 1);
  EXPECT_EQ(d.at_car->count("exit Gate"), 1);
  vk::GameObject* dropped = d.e.find("Dropped");
  ASSERT_TRUE(dropped);
  EXPECT_LT(dropped->transform().position().y, 4);  // built at the next step and falling
}

TEST(Collisions, HeadOnAt100KmhReportsTheClosingSpeedAndNormals) {
  vkt::TestWorld w{{.real_assets = false}};
  vk::Engine& e = w.engine();
  vk::Physics::set_gravity({0, 0, 0});
  vk::GameObject* wall = e.create_object("Wall");
  wall->transform().set_position({0, 0, 30});
  wall->add_component<vk::BoxCollider>()->size = {10, 10, 1};
  auto* at_wall = wall->add_component<EventLog>();
  vk::GameObject* box = e.create_object("Box");
  box->add_component<vk::BoxCollider>()->size = {2, 1, 4};
  auto* body = box->add_component<vk::Rigidbody>();
  body->mass = 1200;
  body->collision_detection = vk::CollisionDetectionMode::Continuous;
  auto* at_box = box->add_component<EventLog>();
  steps(e, 1);
  body->set_velocity({0, 0, 100 / 3.6f});
  for (int i = 0; i < 100 && at_box->collisions.empty(); ++i) steps(e, 1);
  ASSERT_EQ(at_box->collisions.size(), 1u);
  ASSERT_EQ(at_wall->collisions.size(), 1u);
  const vk::Collision& hit = at_box->collisions[0];
  EXPECT_EQ(hit.game_object, wall);
  EXPECT_NEAR(hit.relative_velocity.length(), 27.8f, 0.3f);
  EXPECT_LT(hit.relative_velocity.z, -27);  // the wall closes in on the box
  ASSERT_FALSE(hit.contacts.empty());
  for (auto& p : hit.contacts) {
    EXPECT_NEAR(p.normal.z, -1, 1e-3);  // from the wall towards the box
    EXPECT_NEAR(p.point.z, 29.5f, 0.2f);
  }
  EXPECT_LT(hit.impulse.z, 0);  // pushed back
  const vk::Collision& seen = at_wall->collisions[0];
  EXPECT_GT(seen.relative_velocity.z, 27);
  for (auto& p : seen.contacts) EXPECT_NEAR(p.normal.z, 1, 1e-3);
  EXPECT_LT(body->velocity().z, 1);  // stopped by the wall, not through it
}

}  // namespace
