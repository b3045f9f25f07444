// Every spawn point of every map, through the real scene: the car placed there settles on its four
// wheels on a road, touches nothing but the ground, and has road ahead of it.
#include <gtest/gtest.h>

#include <set>

#include "FreeRide.h"
#include "scene/FREEMODE_CAR_POS.h"
#include "scene/LOCATION_MANAGER.h"

namespace {

using vkt::FreeRide;

TEST(SpawnPoints, TheCarSettlesOnARoadWithRoomAhead) {
  for (int map = 0; map < 3; ++map) {
    FreeRide f(map);
    f.load();
    ASSERT_EQ(LOCATION_MANAGER::CURRENT_MAP, map);
    auto& spawn = *f.car().get_component<FREEMODE_CAR_POS>();
    EXPECT_FALSE(spawn.enabled()) << "switched off once the car is placed";
    const std::vector<SpawnPoint>& table = map == 0 ? spawn.MAP0 : map == 1 ? spawn.MAP1 : spawn.MAP2;
    ASSERT_EQ(table.size(), map == 2 ? 24u : 12u);
    auto* touches = f.car().game_object().add_component<vkt::Touches>();
    std::vector<size_t> points;
    for (size_t i = 0; i < table.size(); ++i)
      if (vkt::heavy() || i % 5 == 0) points.push_back(i);
    for (size_t i : points) {
      SCOPED_TRACE("map " + std::to_string(map) + " point " + std::to_string(i));
      const SpawnPoint& p = table[i];
      spawn.place(p.position, p.yaw);
      f.frames(2);
      touches->others.clear();
      f.frames(148);  // 3 s in all
      EXPECT_LT(f.body().velocity().length(), 0.3f) << "at rest";
      EXPECT_LT((f.position() - p.position).length(), 1.0f);
      for (auto* wheel : f.car().game_object().get_components_in_children<vk::WheelCollider>()) {
        vk::WheelHit hit;
        ASSERT_TRUE(wheel->get_ground_hit(hit)) << wheel->game_object().name << " in the air";
        EXPECT_TRUE(vkt::is_road(hit.collider)) << wheel->game_object().name << " off the road";
      }
      EXPECT_TRUE(touches->others.empty()) << "touches " << *touches->others.begin();
      const vk::Vec3 ahead = vk::Quat::euler(0, p.yaw, 0) * vk::Vec3{0, 0, 1};
      for (float d = 3; d <= 33; d += 3)
        EXPECT_TRUE(vkt::is_road(vkt::ground_below(p.position + ahead * d))) << "no road " << d << " m ahead";
    }
  }
}

TEST(SpawnPoints, EachStartDrawsAPointOfTheCurrentMap) {
  for (int map = 0; map < 3; ++map) {
    FreeRide f(map);
    f.load();
    auto& spawn = *f.car().get_component<FREEMODE_CAR_POS>();
    const int drawn = map == 1 ? spawn.RNDA : spawn.RND;
    const std::vector<SpawnPoint>& table = map == 0 ? spawn.MAP0 : map == 1 ? spawn.MAP1 : spawn.MAP2;
    ASSERT_LT(size_t(drawn), table.size());
    EXPECT_LT((f.position() - table[drawn].position).length(), 0.5f) << "map " << map;
  }
}

}  // namespace
