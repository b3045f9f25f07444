// Walkers, animals and movers in the real world scene: the walker templates on the real terrain,
// the real player car, the culling on the real frame counts.
#include <gtest/gtest.h>

#include "Life.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Animation.h"
#include "platform/render/Terrain.h"
#include "world/ANIMAL_CONTROL.h"
#include "world/WanderBehavior.h"
#include "world/Wander1.h"
#include "world/cow_distance.h"
#include "world/sam.h"

namespace {

using vkt::FreeRide;

class Walkers : public ::testing::Test {
 protected:
  void load(int map) {
    f.reset();  // one engine at a time
    f = std::make_unique<FreeRide>(map);
    prefs::set_int("ANIMALS", 1);
    f->load();
    route = f->engine().find("WAYpoints");
  }
  vk::Vec3 road(size_t k) { return route->children()[k]->transform().position(); }
  // A walker standing on the road at waypoint k, awake once the next culling check has run.
  WanderBehavior& walker_at(size_t k) {
    vk::GameObject* o = f->engine().instantiate("WALKER_MAN", road(k) - vk::Vec3{0, 0.3f, 0}, vk::Quat{});
    auto* w = o->get_component<WanderBehavior>();
    w->speed = 0;  // stays where it is put
    return *w;
  }
  std::unique_ptr<FreeRide> f;
  vk::GameObject* route = nullptr;
};

TEST_F(Walkers, RunOverAbove30KmhItDiesAndLiesWhereItFell) {
  load(0);
  struct Case {
    float kmh;
    bool dies;
  };
  for (Case c : {Case{29.5f, false}, Case{40, true}}) {
    const size_t k = c.dies ? 200 : 100;
    WanderBehavior& w = walker_at(k);
    f->teleport(road(k - 3), 0);
    vkt::stand(*f, 30);
    vkt::to_frame_multiple(*f, ANIMAL_CONTROL::kEvery);
    f->frames(2);
    ASSERT_TRUE(w.enabled()) << "awake near the camera";
    const vk::Vec3 from = road(k - 2), dir = road(k) - road(k - 2);
    vkt::drive_straight(*f, from, dir, c.kmh, int(40 / (c.kmh / 3.6f) / vkt::kStep));
    const vk::Vec3 where = w.transform().position();
    EXPECT_EQ(!w.enabled(), c.dies) << c.kmh << " km/h";
    EXPECT_EQ(!w.get_component<vk::BoxCollider>()->enabled(), c.dies);
    EXPECT_EQ(!w.get_component<vk::CharacterController>()->enabled(), c.dies);
    EXPECT_EQ(!w.get_component<ANIMAL_CONTROL>()->enabled(), c.dies);
    if (!c.dies) continue;
    EXPECT_EQ(w.get_component<vk::Animation>()->playing(), "death");
    f->teleport(road(k + 30), 0);
    vkt::stand(*f, 450);  // past two culling checks
    EXPECT_LT(vk::distance(w.transform().position(), where), 0.05f) << "lies where it fell";
    const float x = w.game_object().find_child("RIG")->transform().local_euler_angles().x;
    EXPECT_NEAR(x > 180 ? x - 360 : x, -88, 2);
  }
}

// Every clip of the world's people and animals turns parts its figure has (a track whose path
// misses moves nothing), and a sitter sits on its bench's seat with its feet on the ground.
TEST_F(Walkers, ClipsTurnTheFiguresPartsAndSittersSitOnTheirBench) {
  load(0);
  vk::GameObject* animals = f->w.object("ANIMALS");
  ASSERT_NE(animals, nullptr);
  std::vector<vk::Animation*> all = animals->get_components_in_children<vk::Animation>(true);
  for (const char* t : {"WALKER_MAN", "WALKER_WOMAN", "WALKER_OLD_MAN", "WALKER_COW", "WALKER_GOAT", "WALKER_DOG",
                        "BANDIT_GROUP", "BENCH_SITTERS"})
    for (vk::Animation* a : f->engine().instantiate(t, {0, -50, 0}, vk::Quat{})->get_components_in_children<vk::Animation>(true))
      all.push_back(a);
  EXPECT_GT(all.size(), 20u);
  for (vk::Animation* a : all)
    for (const vk::AnimationClip& c : a->clips)
      for (const vk::AnimationTrack& t : c.tracks)
        EXPECT_NE(t.node == "" ? nullptr : a->game_object().find_child(t.node), nullptr)
            << a->game_object().name << " " << c.name << ": " << t.node;

  vk::GameObject* bench = f->engine().instantiate("BENCH_SITTERS", road(50) + vk::Vec3{0, 0, 8}, vk::Quat{});
  f->frames(2);
  const float ground = bench->transform().position().y;
  for (const char* who : {"MAN", "WOMAN"}) {
    vk::GameObject* rig = bench->find_child(std::string(who) + "/RIG");
    ASSERT_NE(rig, nullptr);
    // The shins turn at the knee; the soles lie 0.5 m below it.
    for (const char* shin : {"LEG_L/SHIN_L", "LEG_R/SHIN_R"})
      EXPECT_NEAR(rig->find_child(shin)->transform().transform_point({0, -0.5f, 0}).y, ground, 0.08f) << who << " " << shin;
    EXPECT_NEAR(rig->find_child("LEG_L")->transform().position().y, ground + 0.52f, 0.03f) << who << ": hips on the seat";
  }
}

TEST_F(Walkers, FarWalkersFreezeAtThe200FrameCheckAndWakeAgain) {
  load(0);
  WanderBehavior& w = walker_at(150);
  w.speed = 1;
  f->teleport(road(148), 0);
  vkt::stand(*f, 30);
  vkt::to_frame_multiple(*f, ANIMAL_CONTROL::kEvery);
  f->frames(20);
  ASSERT_TRUE(w.enabled());
  f->teleport(road(150 + 20), 0);  // 320 m on
  vkt::stand(*f, 30);
  vkt::to_frame_multiple(*f, ANIMAL_CONTROL::kEvery);
  EXPECT_GT(w.get_component<ANIMAL_CONTROL>()->distances, 160);
  for (bool on : {w.enabled(), w.get_component<vk::Animation>()->enabled(),
                  w.get_component<vk::CharacterController>()->enabled()})
    EXPECT_FALSE(on);
  const vk::Vec3 frozen = w.transform().position();
  vkt::stand(*f, 100);
  EXPECT_EQ(w.transform().position(), frozen);
  f->teleport(road(149), 0);
  vkt::stand(*f, 30);
  vkt::to_frame_multiple(*f, ANIMAL_CONTROL::kEvery);
  f->frames(1);
  for (bool on : {w.enabled(), w.get_component<vk::Animation>()->enabled(),
                  w.get_component<vk::CharacterController>()->enabled()})
    EXPECT_TRUE(on);
}

TEST_F(Walkers, OnTheThirdMapTheySit9_1BelowTheGround) {
  load(2);
  WanderBehavior& w = walker_at(50);
  f->teleport(road(48), 0);
  vkt::stand(*f, 30);
  vkt::to_frame_multiple(*f, ANIMAL_CONTROL::kEvery);
  vkt::to_frame_multiple(*f, 40);
  const vk::Vec3 p = w.transform().position();
  const float ground = f->engine().find_component<vk::Terrain>()->sample_height(p);
  EXPECT_NEAR(p.y, ground - 9.1f, 0.01f);
}

TEST_F(Walkers, EachMapHasItsAnimalsAndMoversAndAnimalsOffRemovesThem) {
  for (int map = 0; map < 3; ++map) {
    load(map);
    vk::GameObject* group = f->w.object("ANIMALS/MAP_" + std::to_string(map));
    ASSERT_NE(group, nullptr) << "map " << map;
    for (int other = 0; other < 3; ++other) {
      if (other == map) continue;
      EXPECT_EQ(f->w.object("ANIMALS/MAP_" + std::to_string(other)), nullptr);
    }
    EXPECT_FALSE(group->get_components_in_children<bird>(true).empty()) << "map " << map;
    EXPECT_FALSE(group->get_components_in_children<sam1>(true).empty()) << "map " << map;
  }
  f.reset();
  f = std::make_unique<FreeRide>(0);
  prefs::set_int("ANIMALS", 0);
  f->load();
  EXPECT_FALSE(f->w.object("ANIMALS")->active_self());
}

// A herd shows only while the camera is within 200 m of it.
TEST_F(Walkers, AHerdShowsNearTheCameraOnly) {
  load(0);
  vk::GameObject* cows = f->w.object("ANIMALS/MAP_0/COWS/COWS_");
  ASSERT_NE(cows, nullptr);
  const vk::Vec3 at = cows->transform().position();
  f->teleport(at + vk::Vec3{30, 3, 0}, 0);
  vkt::stand(*f, 30);
  vkt::to_frame_multiple(*f, ANIMAL_CONTROL2::kEvery);
  EXPECT_TRUE(cows->active_self());
  for (vk::GameObject* wp : route->children())  // a road point 300 m or more away
    if (vk::distance(wp->transform().position(), at) > 300) {
      f->teleport(wp->transform().position(), 0);
      break;
    }
  vkt::stand(*f, 30);
  vkt::to_frame_multiple(*f, ANIMAL_CONTROL2::kEvery);
  EXPECT_FALSE(cows->active_self());
}

// Wakes its animal only when it comes into view on a frame divisible by 110.
TEST_F(Walkers, DistCowJudgesOnlyOnEvery110thFrame) {
  load(2);
  auto* dog = f->w.object("ANIMALS/MAP_2/ROAMING_DOG");
  ASSERT_NE(dog, nullptr);
  auto* wake = dog->get_component_in_children<dist_cow>(true);
  ASSERT_NE(wake, nullptr);
  f->teleport(dog->transform().position() + vk::Vec3{0, 1, -20}, 0);
  vkt::stand(*f, 40);
  wake->PCScript2->set_enabled(false);
  vkt::to_frame_multiple(*f, 110);
  f->frames(1);  // frame 110k + 1
  wake->on_became_visible();
  EXPECT_FALSE(wake->PCScript2->enabled());
  vkt::to_frame_multiple(*f, 110);
  wake->on_became_visible();
  EXPECT_TRUE(wake->PCScript2->enabled());
  EXPECT_LT(wake->dist, 100);
}

// sam and sam1 loop at 22 m/s; sam with SNOW_ measures its limit on its local x.
TEST(Movers, SamWithSnowComparesItsLocalX) {
  vkt::TestWorld w({.real_assets = false});
  auto mover = [&](bool snow) {
    vk::GameObject* parent = w.engine().create_object("PARENT");
    parent->transform().set_position({1000, 0, 0});
    vk::GameObject* o = w.engine().create_object("SAM", parent);
    o->transform().set_local_position({1500, 300, 0});  // world x 2500, local 1500
    o->add_component<sam>()->SNOW_ = snow;
    return o;
  };
  vk::GameObject* summer = mover(false);
  vk::GameObject* winter = mover(true);
  w.frames(2, 0.02f);
  EXPECT_NEAR(summer->transform().position().x, 2500, 0.5f) << "past 2100: back at the start each frame";
  EXPECT_NEAR(winter->transform().position().x, 2500 + 22 * 0.04f, 0.05f);
}

}  // namespace
