// Scattered copies of a prefab: laid out from the seed, standing on the ground, drawn in cells,
// each with the prefab's colliders as a static object a car can hit.
#include <gtest/gtest.h>

#include <fstream>

#include "harness/TestWorld.h"
#include "platform/core/SceneBuilder.h"
#include "platform/physics/Physics.h"
#include "platform/render/InstancedRenderer.h"
#include "platform/render/Scatter.h"
#include "platform/render/Terrain.h"

namespace {

using nlohmann::json;
using vk::Vec3;

// A tree: a trunk drawn and collided on the root, a crown drawn 4 m up; a flat-ish height map.
struct Forest {
  vkt::TempDir dir;
  Forest() {
    std::filesystem::create_directories(dir / "prefabs");
    std::filesystem::create_directories(dir / "terrain");
    std::ofstream(dir / "prefabs/TREE.json") << json{
        {"components",
         {{{"type", "MeshRenderer"}, {"fields", {{"mesh", "cylinder"}, {"material", "BARK"}}}},
          {{"type", "CapsuleCollider"}, {"fields", {{"radius", 0.4}, {"height", 4}, {"center", {0, 2, 0}}}}}}},
        {"children",
         {{{"name", "Crown"},
           {"position", {0, 4, 0}},
           {"components", {{{"type", "MeshRenderer"}, {"fields", {{"mesh", "sphere"}, {"material", "LEAVES"}}}}}}}}}};
    std::ofstream ground(dir / "terrain/g.r16", std::ios::binary);
    for (int k = 0; k < 17 * 17; ++k) ground.put(char(0)).put(char((k * 7) % 256));
    ground.close();
    std::ofstream(dir / "forest.json") << json{
        {"materials", {{"BARK", {{"color", "#553311"}}}, {"LEAVES", {{"color", "#227722"}}}}},
        {"meshes", {{"G", {{"heightfield", {{"size", {128, 128}}, {"file", "terrain/g.r16"}, {"range", {10, 14}}}}}}}}};
  }

  // The scene: the ground, and a scatter over its middle with the given fields.
  json scene(json scatter) const {
    if (!scatter.contains("prefab")) scatter["prefab"] = "TREE";
    scatter["ground"] = "Land";
    return {{"objects",
             {{{"name", "Land"},
               {"components",
                {{{"type", "Terrain"}, {"fields", {{"terrain", "G"}}}},
                 {{"type", "TerrainCollider"}, {"fields", {{"terrain", "G"}}}}}}},
              {{"name", "Woods"},
               {"position", {64, 0, 64}},
               {"components", {{{"type", "Scatter"}, {"fields", scatter}}}}}}}};
  }
};

struct ScatterTest : testing::Test {
  Forest forest;
  std::unique_ptr<vkt::TestWorld> w;

  vk::Scatter* load(json fields) {
    w.reset();
    w = std::make_unique<vkt::TestWorld>(vkt::WorldOptions{.assets = forest.dir.path()});
    vk::Engine& e = w->engine();
    vk::SceneBuilder builder(e.assets(), &e);
    e.adopt(builder.build_scene(forest.scene(std::move(fields)), "forest"));
    return e.find("Woods")->get_component<vk::Scatter>();
  }
  vk::Terrain* land() { return w->engine().find("Land")->get_component<vk::Terrain>(); }
};

TEST_F(ScatterTest, SeedGivesTheSameLayoutOnTheGroundInsideTheArea) {
  json fields = {{"seed", 7}, {"count", 200}, {"area", {100, 60}}, {"scale", {0.5, 1.5}}, {"points", {1, 2, 3, 90, 2}}};
  std::vector<vk::Scatter::Copy> first = load(fields)->copies();
  ASSERT_EQ(first.size(), 201u);
  EXPECT_FLOAT_EQ(first[0].position.x, 1);
  EXPECT_FLOAT_EQ(first[0].yaw, 90);
  EXPECT_FLOAT_EQ(first[0].scale, 2);
  EXPECT_NEAR(first[0].position.y, land()->sample_height({65, 0, 67}) + 2, 1e-4) << "y is height above ground";
  for (size_t i = 1; i < first.size(); ++i) {
    const vk::Scatter::Copy& c = first[i];
    EXPECT_LE(std::fabs(c.position.x), 50.0f);
    EXPECT_LE(std::fabs(c.position.z), 30.0f);
    EXPECT_NEAR(c.position.y, land()->sample_height(c.position + Vec3{64, 0, 64}), 1e-4);
    EXPECT_TRUE(c.scale >= 0.5f && c.scale <= 1.5f) << c.scale;
  }
  std::vector<vk::Scatter::Copy> again = load(fields)->copies();
  fields["seed"] = 8;
  std::vector<vk::Scatter::Copy> other = load(fields)->copies();
  for (size_t i : {1u, 100u, 200u}) {
    EXPECT_EQ(again[i].position, first[i].position);
    EXPECT_NE(other[i].position, first[i].position);
  }
}

TEST_F(ScatterTest, CopiesAreDrawnInCellsWithEveryPartInPlace) {
  vk::Scatter* s = load({{"seed", 3}, {"count", 300}, {"area", {120, 120}}, {"cell", 32}, {"max_draw_distance", 250}});
  std::vector<vk::InstancedRenderer*> drawn = s->game_object().get_components_in_children<vk::InstancedRenderer>();
  size_t trunks = 0, crowns = 0;
  for (vk::InstancedRenderer* r : drawn) {
    EXPECT_FLOAT_EQ(r->max_draw_distance, 250);
    ASSERT_TRUE(r->mesh_data());
    ASSERT_TRUE(r->world_bounds());
    EXPECT_LE(r->world_bounds()->radius, 32 * 0.75f + 6) << "a cell's copies stay together";
    (r->mesh == "cylinder" ? trunks : crowns) += r->instance_count();
  }
  EXPECT_EQ(trunks, 300u);
  EXPECT_EQ(crowns, 300u);
  EXPECT_GE(drawn.size(), 2u * 16) << "120 m at 32 m cells spans 4 x 4 cells at least";
  // Each crown stands 4 m (times the copy's scale) above a trunk, in world space.
  vk::InstancedRenderer* trunk = drawn[0];
  vk::InstancedRenderer* crown = drawn[1];
  ASSERT_EQ(crown->mesh, "sphere");
  for (size_t i = 0; i < trunk->instance_count(); ++i)
    EXPECT_NEAR(vk::distance(crown->instances()[i].translation(), trunk->instances()[i].translation() + Vec3{0, 4, 0}), 0, 1e-3);
}

TEST_F(ScatterTest, EachCopyHasTheCollidersOfThePrefabOrNoneWhenAsked) {
  vk::Scatter* s = load({{"points", {0, 0, 0, 0, 1, 20, 0, 10, 45, 2}}});
  int trees = 0;
  for (vk::GameObject* c : s->game_object().children()) trees += c->name == "TREE";
  EXPECT_EQ(trees, 2);
  vk::RaycastHit hit;
  // The second copy, twice as big, has a trunk of radius 0.8 m: a ray 0.6 m off its centre hits it.
  Vec3 at = Vec3{64 + 20, s->copies()[1].position.y, 64 + 10};
  ASSERT_TRUE(vk::Physics::raycast(at + Vec3{-10, 3, 0.6f}, {1, 0, 0}, &hit, 20));
  EXPECT_EQ(hit.game_object->name, "TREE");
  EXPECT_EQ(hit.game_object->parent(), &s->game_object());
  EXPECT_NEAR(hit.point.x, at.x - std::sqrt(0.8f * 0.8f - 0.36f), 0.02f);

  s = load({{"points", {20, 0, 10, 45, 2}}, {"colliders", false}});
  EXPECT_TRUE(s->game_object().get_component_in_children<vk::InstancedRenderer>()) << "still drawn";
  EXPECT_FALSE(vk::Physics::raycast(at + Vec3{-10, 3, 0.6f}, {1, 0, 0}, &hit, 20));
}

TEST_F(ScatterTest, BadScattersAreRefusedNamingWhatIsWrong) {
  std::ofstream(forest.dir / "prefabs/GROVE.json")
      << json{{"children", {{{"prefab", "TREE"}}, {{"prefab", "TREE"}, {"position", {3, 0, 0}}}}}};
  struct Case {
    json fields;
    const char* reason;
  } cases[] = {{{{"points", {1, 2, 3}}}, "Woods: Scatter.points"},
               {{{"count", 2}, {"prefab", "GROVE"}}, "cannot hold prefab instances"}};
  for (const Case& c : cases) {
    try {
      load(c.fields);
      ADD_FAILURE() << "accepted " << c.fields.dump();
    } catch (const vk::SceneError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
}

}  // namespace
