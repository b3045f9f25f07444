// The road props of the world stand beside the roads: no collider of a bus stop, sign, billboard,
// barrier or tyre wall reaches onto a road surface, where it would stop traffic dead.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "FreeRide.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Scatter.h"

namespace {

TEST(RoadProps, StandBesideTheRoadsNotOnThem) {
  const std::set<std::string> props = {"WORLD_BUS_STOP", "WORLD_ROAD_SIGN", "WORLD_BILLBOARD", "WORLD_BARRIER",
                                       "WORLD_TYRES"};
  for (int map = 0; map < 3; ++map) {
    vkt::FreeRide f(map);
    f.load();
    std::set<std::string> seen;
    for (vk::Scatter* s : f.engine().find_components<vk::Scatter>()) {
      if (!props.count(s->prefab.name)) continue;
      for (vk::GameObject* copy : s->game_object().children())
        for (vk::BoxCollider* b : copy->get_components<vk::BoxCollider>()) {
          const vk::Transform& t = b->transform();
          const vk::Vec3 centre = t.transform_point(b->center);
          const vk::Vec3 half = vk::scale(b->size, t.lossy_scale()) * 0.5f - vk::Vec3{0.05f, 0.05f, 0.05f};
          for (vk::Collider* c : vk::Physics::overlap_box(centre, half, t.rotation(), vk::Physics::kAllLayers,
                                                          vk::QueryTriggers::Ignore))
            EXPECT_FALSE(vkt::is_road(c)) << "map " << map << ": " << s->prefab.name << " at " << centre.x << ", "
                                          << centre.z << " on " << c->game_object().path();
          seen.insert(s->prefab.name);
        }
    }
    // Every map has its bus stops, signs and billboards; map 2 also the rally track's tyres and barrier.
    for (const char* name : {"WORLD_BUS_STOP", "WORLD_ROAD_SIGN", "WORLD_BILLBOARD"}) {
      EXPECT_TRUE(seen.count(name)) << "map " << map << " has no " << name;
    }
    if (map == 2) {
      EXPECT_EQ(seen, props);
    }
  }
}

}  // namespace
