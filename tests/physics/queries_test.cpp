#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <vector>

#include "Scene.h"
#include "platform/core/AssetDb.h"
#include "platform/core/HeightField.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"

using vkt::steps;

namespace {

// GoogleTest constructs a new fixture for each test, so objects don't carry over. w has to stay
// declared before e: members are initialised in declaration order, and e is bound to the engine
// that w owns.
struct QueryTest : ::testing::Test {
  vkt::TestWorld w{{.real_assets = false}};
  vk::Engine& e = w.engine();
  // Drops the const from the engine's catalogue so that a test can add its own meshes and
  // materials. Entries are added before a collider names them.
  vk::AssetDb& assets() { return const_cast<vk::AssetDb&>(e.assets()); }

  // Leaves the collider at its default size, and the expected numbers depend on that being a 1 m
  // cube: a box at z = 5 is met at 4.5. The position is set before the collider is added. Callers
  // that need another size overwrite it on the returned object.
  vk::GameObject* box_at(const char* name, vk::Vec3 at, int layer = 0, bool trigger = false) {
    vk::GameObject* o = e.create_object(name);
    o->layer = layer;
    o->transform().set_position(at);
    auto* b = o->add_component<vk::BoxCollider>();
    b->is_trigger = trigger;
    return o;
  }
};

// The boxes are created in the order Near, Zone, Far, which is not their order along the ray. The
// raycast_all checks below therefore show sorting by distance and not by creation.
TEST_F(QueryTest, RaycastsFilterByLayerAndTriggers) {
  box_at("Near", {0, 0, 5}, 8);
  box_at("Zone", {0, 0, 3}, 0, true);
  box_at("Far", {0, 0, 10}, 9);
  vk::RaycastHit hit;
  struct Case {
    std::uint32_t mask;
    vk::QueryTriggers triggers;
    const char* first;  // null: no hit
    // Distance to the front face: Zone has its centre at z = 3 and a half depth of 0.5, which
    // gives 2.5. The ray starts at the origin along +z, so the same number is also the expected z
    // of the hit point.
    float distance;
  } cases[] = {
      {vk::Physics::kAllLayers, vk::QueryTriggers::Collide, "Zone", 2.5f},
      {vk::Physics::kAllLayers, vk::QueryTriggers::Ignore, "Near", 4.5f},
      {1u << 9, vk::QueryTriggers::Ignore, "Far", 9.5f},
      {1u << 3, vk::QueryTriggers::Collide, nullptr, 0},
  };
  for (const Case& c : cases) {
    bool got = vk::Physics::raycast({0, 0, 0}, {0, 0, 1}, &hit, 100, c.mask, c.triggers);
    ASSERT_EQ(got, c.first != nullptr) << c.mask;
    // hit is shared by the cases and can still hold an earlier result, so its fields are read only
    // after a hit.
    if (!got) continue;
    EXPECT_EQ(hit.game_object->name, c.first);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3);
    EXPECT_NEAR(hit.point.z, c.distance, 1e-3);
    EXPECT_NEAR(hit.normal.z, -1, 1e-4);
  }
  // A reach of 4 ends before Near's face at 4.5, and Zone at 2.5 doesn't count with triggers
  // ignored, so nothing is left to hit.
  EXPECT_FALSE(vk::Physics::raycast({0, 0, 0}, {0, 0, 1}, &hit, 4, vk::Physics::kAllLayers,
                                    vk::QueryTriggers::Ignore));
  auto all = vk::Physics::raycast_all({0, 0, 0}, {0, 0, 1}, 100, vk::Physics::kAllLayers,
                                      vk::QueryTriggers::Collide);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].game_object->name, "Zone");
  EXPECT_EQ(all[1].game_object->name, "Near");
  EXPECT_EQ(all[2].game_object->name, "Far");
  // The call below passes no trigger argument and so follows this global setting. With it off the
  // ray goes through Zone and meets Near.
  vk::Physics::set_queries_hit_triggers(false);
  ASSERT_TRUE(vk::Physics::raycast({0, 0, 0}, {0, 0, 1}, &hit));
  EXPECT_EQ(hit.game_object->name, "Near");
}

// Rays meet long and wide boxes at their face, to the millimetre and square to it, all along them.
TEST(RaycastOnBoxes, LongBoxesAndBigFloorsAreMetExactly) {
  struct Case {
    vk::Vec3 size;
    float yaw;  // degrees
  } cases[] = {{{16, 1, 1400}, 0}, {{16, 1, 1400}, 30}, {{2000, 1, 2000}, 0}, {{200, 1, 200}, 0}};
  for (const Case& c : cases) {
    vkt::TestWorld world{{.real_assets = false}};
    vk::GameObject* g = world.engine().create_object("Floor");
    // With a height of 1, a centre at -0.5 puts the top face at y = 0, so a ray's start height
    // equals its expected distance.
    g->transform().set_position({0, -0.5f, 0});
    g->transform().set_euler_angles({0, c.yaw, 0});
    g->add_component<vk::BoxCollider>()->size = c.size;
    int misses = 0;
    float worst_distance = 0, worst_tilt = 0;
    // along and across are fractions of the box size, kept just inside the edges. On a 1400 m box
    // each step of along moves about 19 m. transform_point carries the points through the yaw, so
    // the rotated box is sampled along its own length.
    for (float along = -0.49f; along < 0.49f; along += 0.0137f)
      for (float across : {-0.4f, -0.05f, 0.0f, 0.3f}) {
        vk::Vec3 at = g->transform().transform_point({across * c.size.x, 0, along * c.size.z});
        vk::RaycastHit hit;
        // Starting 0.8 above the top with a reach of 1.5, a ray has 0.7 m to spare, so a miss
        // means the face was not found at all.
        if (!vk::Physics::raycast({at.x, 0.8f, at.z}, {0, -1, 0}, &hit, 1.5f)) {
          ++misses;
          continue;
        }
        worst_distance = std::max(worst_distance, std::fabs(hit.distance - 0.8f));
        // For a unit normal this is 1 minus the cosine of the tilt: 0 when it points straight up,
        // and growing as it leans.
        worst_tilt = std::max(worst_tilt, 1 - hit.normal.y);
      }
    EXPECT_EQ(misses, 0) << c.size.z << " at " << c.yaw;
    EXPECT_LT(worst_distance, 1e-3f) << c.size.z << " at " << c.yaw;
    EXPECT_LT(worst_tilt, 1e-5f) << c.size.z << " at " << c.yaw;
    // From the side onto the end face; from inside the box there is no hit.
    vk::RaycastHit hit;
    vk::Vec3 end = g->transform().transform_point({0, -0.5f, c.size.z / 2});
    // Forward is the box's own z axis after the yaw, square to the end face. A ray that starts 5 m
    // out along it and runs back should travel exactly 5 m.
    vk::Vec3 out = g->transform().forward();
    ASSERT_TRUE(vk::Physics::raycast(end + out * 5, out * -1, &hit, 10));
    EXPECT_NEAR(hit.distance, 5, 1e-3);
    EXPECT_NEAR(vk::dot(hit.normal, out), 1, 1e-5);
    EXPECT_FALSE(vk::Physics::raycast({0, -0.5f, 0}, {0, -1, 0}, &hit, 5));
  }
}

TEST_F(QueryTest, RaycastFindsTheChildColliderOfACompoundAndItsMaterial) {
  assets().add(vk::AssetKind::PhysicsMaterial, "ASPHALT",
               {{"static_friction", 1.0}, {"dynamic_friction", 0.8}});
  vk::GameObject* car = box_at("Car", {0, 0, 0});
  // The body sits on the car only. The roof and bumper have none of their own, so hits on the roof
  // must report the parent's body.
  car->add_component<vk::Rigidbody>()->use_gravity = false;
  vk::GameObject* roof = e.create_object("Roof", car);
  roof->transform().set_local_position({0, 2, 0});
  auto* roof_box = roof->add_component<vk::BoxCollider>();
  roof_box->material.name = "ASPHALT";
  vk::RaycastHit hit;
  // The roof box is centred at y = 2 and its top is at 2.5, so a ray from y = 10 travels 7.5. The
  // car's own box lies beneath it and is reached only from below.
  ASSERT_TRUE(vk::Physics::raycast({0, 10, 0}, {0, -1, 0}, &hit));
  EXPECT_EQ(hit.collider, roof_box);
  EXPECT_EQ(hit.game_object, roof);
  EXPECT_EQ(hit.rigidbody, car->get_component<vk::Rigidbody>());
  EXPECT_EQ(hit.collider->material_name(), "ASPHALT");
  EXPECT_FLOAT_EQ(hit.collider->physics_material().static_friction, 1.0f);
  EXPECT_NEAR(hit.distance, 7.5f, 1e-3);
  ASSERT_TRUE(vk::Physics::raycast({0, -10, 0}, {0, 1, 0}, &hit));
  EXPECT_EQ(hit.game_object, car);
  // This child is added after rays have already been cast, and the next cast must find it with no
  // step in between. At x = 3 it is clear of the car's box, and its top at y = 0.5 gives 9.5.
  vk::GameObject* bumper = e.create_object("Bumper", car);
  bumper->transform().set_local_position({3, 0, 0});
  auto* ball = bumper->add_component<vk::SphereCollider>();
  ASSERT_TRUE(vk::Physics::raycast({3, 10, 0}, {0, -1, 0}, &hit));
  EXPECT_EQ(hit.collider, ball);
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3);
  EXPECT_NEAR(hit.normal.y, 1, 1e-4);
}

TEST_F(QueryTest, CastsPastACarSeeThroughAllOfItAndNothingElse) {
  vk::GameObject* car = box_at("Car", {0, 0, 0});
  car->add_component<vk::Rigidbody>()->use_gravity = false;
  box_at("Nose", {0, 0, 2})->set_parent(car);
  vk::GameObject* mirror = box_at("Mirror", {1.5f, 0, 0});  // its own body, still part of the car
  mirror->set_parent(car);
  mirror->add_component<vk::Rigidbody>()->is_kinematic = true;
  box_at("Wall", {0, 0, 6});
  box_at("Side", {4, 0, 0});
  vk::RaycastHit hit;
  ASSERT_TRUE(vk::Physics::raycast({0, 0, -2}, {0, 0, 1}, &hit));
  EXPECT_EQ(hit.game_object, car);

  struct Case {
    vk::Vec3 origin, direction;
    float max_distance;
    const char* hit;  // null: none
    float distance;
  } cases[] = {
      {{0, 0, -2}, {0, 0, 1}, 20, "Wall", 7.5f},   // through the body and the nose
      {{-2, 0, 0}, {1, 0, 0}, 20, "Side", 5.5f},   // through the body and the mirror's own body
      {{0, 0, -2}, {0, 0, -1}, 20, nullptr, 0},    // nothing behind
      {{0, 0, -2}, {0, 0, 1}, 5, nullptr, 0},      // the wall is beyond reach
      {{0, 0, -2}, {0, 0, 0}, 20, nullptr, 0},     // refused, the others still answered
      {{0, 0, 0}, {0, 0, 1}, 20, "Wall", 5.5f},    // from inside the car
  };
  std::vector<vk::RayCast> casts;
  for (const Case& c : cases) casts.push_back({c.origin, c.direction, c.max_distance});
  vk::Physics::raycast_past(*car, casts);
  for (size_t i = 0; i < casts.size(); ++i) {
    ASSERT_EQ(casts[i].hit, cases[i].hit != nullptr) << i;
    if (!casts[i].hit) continue;
    EXPECT_EQ(casts[i].result.game_object->name, cases[i].hit) << i;
    EXPECT_NEAR(casts[i].result.distance, cases[i].distance, 1e-3) << i;
  }
  // Another car's casts see this one.
  vk::RayCast other{{0, 0, -2}, {0, 0, 1}, 20};
  vk::Physics::raycast_past(*e.find("Wall"), std::span(&other, 1));
  ASSERT_TRUE(other.hit);
  EXPECT_EQ(other.result.game_object, car);
}

TEST_F(QueryTest, LayerMatrixDecidesWhatCollidesAndFollowsLayerChanges) {
  vkt::ground(e)->layer = 9;
  vk::GameObject* ball = e.create_object("Ball");
  ball->layer = 8;
  ball->transform().set_position({0, 2, 0});
  ball->add_component<vk::SphereCollider>();
  ball->add_component<vk::Rigidbody>();
  // The pair is set as (8, 9) and read back as (9, 8), because the order of the two layers must
  // not matter.
  vk::Physics::ignore_layer_collision(8, 9);
  EXPECT_TRUE(vk::Physics::get_ignore_layer_collision(9, 8));
  steps(e, 50);
  EXPECT_LT(ball->transform().position().y, 0);  // fell through
  // The layer changes on a collider that is already live. Layer 0 is not paired with the ground's
  // layer 9 in the ignore rule, so contact must come back while that rule still stands.
  ball->layer = 0;
  ball->transform().set_position({0, 2, 0});
  steps(e, 150);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);  // rests on the ground again
  vk::Physics::ignore_layer_collision(8, 9, false);
  EXPECT_FALSE(vk::Physics::get_ignore_layer_collision(8, 9));
}

TEST_F(QueryTest, BodyDroppedOnTheHeightFieldRestsAtTheSampledHeight) {
  // Gentle waves: 65 x 65 samples over 128 m.
  std::vector<float> h;
  // i runs fastest, so samples lie row after row. 65 samples make 64 cells, and over 128 m each
  // cell is 2 m wide.
  for (int j = 0; j < 65; ++j)
    for (int i = 0; i < 65; ++i) h.push_back(2 * std::sin(i * 0.15f) + 1.5f * std::cos(j * 0.11f));
  auto field = std::make_shared<vk::HeightField>(65, 65, vk::Vec2{128, 128}, h);
  vk::GameObject* land = e.create_object("Land");
  // The field extends from its object's corner, not its centre, so this offset spreads it over -64
  // to 64 in x and z.
  land->transform().set_position({-64, -3, -64});
  land->add_component<vk::TerrainCollider>()->set_height_field(field);
  auto* terrain = land->get_component<vk::TerrainCollider>();
  // Ray casts meet the surface exactly where sampling puts it, cell diagonals included.
  for (vk::Vec3 p : {vk::Vec3{0.3f, 0, 0.7f}, vk::Vec3{-20.9f, 0, 13.1f}, vk::Vec3{41.2f, 0, -33.8f}}) {
    vk::RaycastHit hit;
    ASSERT_TRUE(vk::Physics::raycast({p.x, 50, p.z}, {0, -1, 0}, &hit));
    // The sampled height is compared directly with a world y, so it has to include the object's
    // offset of -3.
    EXPECT_NEAR(hit.point.y, terrain->sample_height(p), 1e-3) << p.x;
    EXPECT_EQ(hit.collider, terrain);
  }
  vk::GameObject* crate = e.create_object("Crate");
  crate->transform().set_position({10, 8, 5});
  crate->add_component<vk::BoxCollider>();
  crate->add_component<vk::Rigidbody>()->mass = 50;
  steps(e, 250);
  // However it lies, its lowest corner touches the surface and no corner is below it.
  float lowest = 1e9f;
  // The three bits of k choose the signs of x, y and z: k = 5 is binary 101 and gives (0.5, -0.5,
  // 0.5).
  for (int k = 0; k < 8; ++k) {
    vk::Vec3 corner = crate->transform().transform_point(
        {k & 1 ? 0.5f : -0.5f, k & 2 ? 0.5f : -0.5f, k & 4 ? 0.5f : -0.5f});
    // Each corner is measured against the ground straight below it. A negative minimum means that
    // a corner has sunk in, a positive one that the crate hovers.
    lowest = std::min(lowest, corner.y - terrain->sample_height(corner));
  }
  EXPECT_NEAR(lowest, 0, 0.02f);
  EXPECT_TRUE(crate->get_component<vk::Rigidbody>()->is_sleeping() ||
              crate->get_component<vk::Rigidbody>()->velocity().length() < 0.01f);
}

TEST_F(QueryTest, CatalogueMeshesAndShapesCollide) {
  // The ramp rises from y = 0 at z = -5 to y = 2 at z = 5, so it is 1 high at the origin. That
  // point lies on the edge the two triangles share, so a gap between them would show as a miss.
  assets().add(
      vk::AssetKind::Mesh, "RAMP",
      {{"vertices", {{-5, 0, -5}, {5, 0, -5}, {-5, 2, 5}, {5, 2, 5}}}, {"triangles", {0, 2, 1, 1, 2, 3}}});
  assets().add(vk::AssetKind::Mesh, "CRATE", {{"primitive", "box"}, {"size", {2, 2, 2}}});
  vk::GameObject* ramp = e.create_object("Ramp");
  ramp->add_component<vk::MeshCollider>()->mesh.name = "RAMP";
  vk::GameObject* crate = e.create_object("Crate");
  // The catalogue box is 2 m high and centred at y = 1, which puts its top at 2.
  crate->transform().set_position({20, 1, 0});
  auto* hull = crate->add_component<vk::MeshCollider>();
  hull->mesh.name = "CRATE";
  hull->convex = true;
  vk::GameObject* pill = e.create_object("Pill");
  pill->transform().set_position({-20, 0, 0});
  pill->add_component<vk::CapsuleCollider>();
  vk::RaycastHit hit;
  ASSERT_TRUE(vk::Physics::raycast({0, 10, 0}, {0, -1, 0}, &hit));
  EXPECT_EQ(hit.game_object, ramp);
  EXPECT_NEAR(hit.point.y, 1, 1e-3);
  ASSERT_TRUE(vk::Physics::raycast({20, 10, 0}, {0, -1, 0}, &hit));
  EXPECT_NEAR(hit.point.y, 2, 0.015f);  // hull margin
  ASSERT_TRUE(vk::Physics::raycast({-20, 10, 0}, {0, -1, 0}, &hit));
  EXPECT_NEAR(hit.point.y, 1, 1e-3);  // capsule of height 2
}

// Walks forwards at 2 m/s every frame.
struct Walk : vk::Component {
  // The object must also carry a CharacterController when frames run, since the lookup result is
  // used directly.
  VK_COMPONENT(Walk)
  void on_update() override { get_component<vk::CharacterController>()->simple_move({0, 0, 2}); }
};

TEST_F(QueryTest, CharacterControllerWalksOnTheGroundAndStopsAtWalls) {
  vkt::ground(e);
  // With a depth of 1 around z = 5, the wall's near face is at 4.5.
  box_at("Wall", {0, 1, 5})->get_component<vk::BoxCollider>()->size = {10, 4, 1};
  vk::GameObject* walker = e.create_object("Walker");
  walker->transform().set_position({0, 3, 0});
  auto* cc = walker->add_component<vk::CharacterController>();
  // Raises the capsule so that the object's position is at its feet, which is why a grounded
  // walker is expected at y = 0.
  cc->center = {0, 1, 0};
  walker->add_component<Walk>();
  e.run_frames(120, 1 / 60.0f);
  EXPECT_TRUE(cc->is_grounded());
  EXPECT_NEAR(walker->transform().position().y, 0, 0.1f);
  // The 300 frames together last 5 s, enough for 10 m at 2 m/s, so only the wall can keep z below
  // 4.5.
  e.run_frames(180, 1 / 60.0f);
  EXPECT_LT(walker->transform().position().z, 4.5f - 0.45f);  // against the wall, not through it
  EXPECT_GT(walker->transform().position().z, 3.5f);
}

// Side by side in one world, 20 m apart: a walker heading for a step of each height.
TEST_F(QueryTest, CharacterControllerClimbsStepsUpToItsStepOffset) {
  struct Case {
    float step;
    bool climbs;
    vk::GameObject* walker = nullptr;
  };
  Case cases[] = {{0.25f, true}, {0.45f, false}};
  vkt::ground(e);
  float x = 0;
  // Taken by reference so that the walker pointer stored here is still there for the checks in the
  // second loop.
  for (Case& c : cases) {
    // A centre at half the height stands the step on the ground. It reaches from z = 3 to z = 13.
    box_at("Step", {x, c.step / 2, 8})->get_component<vk::BoxCollider>()->size = {10, c.step, 10};
    c.walker = e.create_object("Walker");
    c.walker->transform().set_position({x, 0.1f, 0});
    c.walker->add_component<vk::CharacterController>()->center = {0, 1, 0};
    c.walker->add_component<Walk>();
    x += 20;
  }
  // 4 s at 2 m/s covers at most 8 m: past the 6 m mark for a walker that climbs, and well short of
  // the step's far end.
  e.run_frames(240, 1 / 60.0f);
  for (const Case& c : cases) {
    vk::Vec3 at = c.walker->transform().position();
    if (c.climbs) {
      EXPECT_GT(at.z, 6) << c.step;
      EXPECT_NEAR(at.y, c.step, 0.1f) << c.step;
    } else {
      EXPECT_LT(at.z, 3 - 0.45f) << c.step;  // against the step's face at z = 3
      EXPECT_NEAR(at.y, 0, 0.1f) << c.step;
    }
    EXPECT_TRUE(c.walker->get_component<vk::CharacterController>()->is_grounded()) << c.step;
  }
}

// A light crate is pushed along; a very heavy one stays put, and nobody walks through either.
TEST_F(QueryTest, CharacterControllerPushesDynamicBodiesByTheirMass) {
  struct Case {
    float mass;
    // Allowed range of the crate's displacement along z, in metres from its start at z = 3.
    float min_moved, max_moved;
    vk::GameObject* crate = nullptr;
    vk::GameObject* walker = nullptr;
  };
  Case cases[] = {{20, 2, 10}, {5000, -0.05f, 0.05f}};
  vkt::ground(e);
  float x = 0;
  for (Case& c : cases) {
    c.crate = box_at("Crate", {x, 0.5f, 3});
    c.crate->add_component<vk::Rigidbody>()->mass = c.mass;
    c.walker = e.create_object("Walker");
    c.walker->transform().set_position({x, 0.1f, 0});
    c.walker->add_component<vk::CharacterController>()->center = {0, 1, 0};
    c.walker->add_component<Walk>();
    x += 20;
  }
  // 3 s would take a free walker 6 m, well beyond the crate's near face at 2.5, so both crates are
  // really pushed against.
  e.run_frames(180, 1 / 60.0f);
  for (const Case& c : cases) {
    float crate_z = c.crate->transform().position().z;
    EXPECT_GE(crate_z - 3, c.min_moved) << c.mass;
    EXPECT_LE(crate_z - 3, c.max_moved) << c.mass;
    EXPECT_LT(c.walker->transform().position().z, crate_z - 0.9f) << c.mass;  // behind it, not through
  }
}

}  // namespace
