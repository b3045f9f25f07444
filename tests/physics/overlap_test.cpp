// Overlap queries (sphere, box) and the sphere cast, over static colliders, triggers, a body's
// compound parts and the ground.
#include <gtest/gtest.h>

#include <algorithm>

#include "Scene.h"
#include "platform/physics/SphereCollider.h"

using vkt::steps;
using vk::Vec3;

namespace {

struct Overlap : ::testing::Test {
  vkt::TestWorld w{{.real_assets = false}};
  vk::Engine& e = w.engine();
  vk::Collider* posts[3] = {};
  vk::Collider* zone = nullptr;
  vk::Collider* car_front = nullptr;

  // Three 1 m posts along x at 0, 4 and 8 (layers 0, 8, 0); a trigger at x 20; a body with two
  // boxes at x 40 (front part on layer 9); the ground's top at y = −5.
  Overlap() {
    vkt::ground(e, -5);
    for (int i = 0; i < 3; ++i) posts[i] = box("Post", {4.0f * i, 0, 0}, i == 1 ? 8 : 0);
    zone = box("Zone", {20, 0, 0}, 0);
    zone->is_trigger = true;
    vk::GameObject* car = e.create_object("Car");
    car->transform().set_position({40, 0, 0});
    car->add_component<vk::Rigidbody>()->use_gravity = false;
    car->add_component<vk::BoxCollider>();
    vk::GameObject* front = e.create_object("Front", car);
    front->layer = 9;
    front->transform().set_local_position({0, 0, 2});
    car_front = front->add_component<vk::BoxCollider>();
    steps(e, 1);
  }
  vk::Collider* box(const char* name, Vec3 at, int layer) {
    vk::GameObject* o = e.create_object(name);
    o->layer = layer;
    o->transform().set_position(at);
    return o->add_component<vk::BoxCollider>();
  }
  static bool has(const std::vector<vk::Collider*>& v, const vk::Collider* c) {
    return std::find(v.begin(), v.end(), c) != v.end();
  }
};

TEST_F(Overlap, SphereAndBoxFindWhatTheyTouchByLayerAndTriggers) {
  // A sphere of 2.6 m around x 2 reaches both neighbours' near faces (1.5 m off) but not x 8.
  std::vector<vk::Collider*> found = vk::Physics::overlap_sphere({2, 0, 0}, 2.6f, ~1u);  // not layer 0
  EXPECT_EQ(found, std::vector<vk::Collider*>{posts[1]});
  found = vk::Physics::overlap_sphere({2, 0, 0}, 2.6f);
  EXPECT_EQ(found.size(), 2u) << "both posts";
  EXPECT_TRUE(has(found, posts[0]) && has(found, posts[1]) && !has(found, posts[2]));
  EXPECT_TRUE(vk::Physics::overlap_sphere({2, 0.5f, 0}, 0.9f).empty()) << "the gap between posts";

  // Triggers as asked; a compound body's parts one by one.
  EXPECT_EQ(vk::Physics::overlap_sphere({20, 0, 0}, 1, vk::Physics::kAllLayers, vk::QueryTriggers::Collide),
            std::vector<vk::Collider*>{zone});
  EXPECT_TRUE(vk::Physics::overlap_sphere({20, 0, 0}, 1, vk::Physics::kAllLayers, vk::QueryTriggers::Ignore).empty());
  EXPECT_EQ(vk::Physics::overlap_sphere({40, 0, 2.8f}, 0.5f), std::vector<vk::Collider*>{car_front});

  // A box 10 m long along x finds the three posts; turned 90° about y it spans z and finds one.
  found = vk::Physics::overlap_box({4, 0, 0}, {5, 0.4f, 0.4f});
  EXPECT_EQ(found.size(), 3u);
  found = vk::Physics::overlap_box({4, 0, 0}, {5, 0.4f, 0.4f}, vk::Quat::euler(0, 90, 0));
  EXPECT_EQ(found, std::vector<vk::Collider*>{posts[1]});
  // Bad sizes find nothing.
  EXPECT_TRUE(vk::Physics::overlap_sphere({0, 0, 0}, 0).empty());
  EXPECT_TRUE(vk::Physics::overlap_box({0, 0, 0}, {1, -1, 1}).empty());
}

TEST_F(Overlap, SphereCastMeetsTheFirstSurfaceItsThicknessReaches) {
  vk::RaycastHit hit;
  // Passing 0.8 m beside the posts' line: a ray misses them, a 1 m sphere clips each post's side.
  ASSERT_FALSE(vk::Physics::raycast({-10, 0, 1.3f}, {1, 0, 0}, &hit, 30));
  ASSERT_TRUE(vk::Physics::sphere_cast({-10, 0, 1.3f}, 1, {1, 0, 0}, &hit, 30));
  EXPECT_EQ(hit.collider, posts[0]);
  EXPECT_NEAR(hit.point.z, 0.5f, 0.02f) << "on the post's side face";
  // The centre stops where the sphere touches the edge at (−0.5, 0.5): 0.6 m back along x
  // (Bullet rounds a box's edges by its few-centimetre margin).
  EXPECT_NEAR(hit.distance, 10 - 0.5f - 0.6f, 0.05f);
  EXPECT_NEAR(hit.point.x, -0.5f, 0.05f);
  // Layers and the distance limit.
  ASSERT_TRUE(vk::Physics::sphere_cast({-10, 0, 1.3f}, 1, {1, 0, 0}, &hit, 30, 1u << 8));
  EXPECT_EQ(hit.collider, posts[1]);
  EXPECT_FALSE(vk::Physics::sphere_cast({-10, 0, 1.3f}, 1, {1, 0, 0}, &hit, 5));
  // Straight down onto the ground.
  ASSERT_TRUE(vk::Physics::sphere_cast({30, 10, 0}, 0.5f, {0, -1, 0}, &hit));
  EXPECT_NEAR(hit.point.y, -5, 0.02f);
  EXPECT_NEAR(hit.distance, 14.5f, 0.02f);
  EXPECT_NEAR(hit.normal.y, 1, 1e-3);
  // Refused input.
  EXPECT_FALSE(vk::Physics::sphere_cast({0, 10, 0}, 0.5f, {0, 0, 0}, &hit));
  EXPECT_FALSE(vk::Physics::sphere_cast({0, NAN, 0}, 0.5f, {0, -1, 0}, &hit));
}

TEST_F(Overlap, QueriesSeeColliderMovedByGameCodeSinceTheLastStep) {
  posts[2]->transform().set_position({100, 0, 0});
  EXPECT_EQ(vk::Physics::overlap_sphere({100, 0, 0}, 1), std::vector<vk::Collider*>{posts[2]});
  vk::RaycastHit hit;
  ASSERT_TRUE(vk::Physics::sphere_cast({100, 10, 0}, 0.3f, {0, -1, 0}, &hit));
  EXPECT_EQ(hit.collider, posts[2]);
}

}  // namespace
