// The road graph the world generator writes, as path agents use it.
#include <gtest/gtest.h>

#include <fstream>

#include "harness/TestWorld.h"
#include "platform/nav/RoadGraph.h"

namespace {

const std::filesystem::path kGraph = vkt::asset_dir() / "world" / "graph.json";

std::vector<vk::Vec3> spawns(int map) {
  std::ifstream in(vkt::asset_dir() / "world" / "spawns.json");
  const nlohmann::json doc = nlohmann::json::parse(in);
  std::vector<vk::Vec3> out;
  for (const auto& p : doc.at(std::to_string(map)))
    out.push_back({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
  return out;
}

TEST(RoadGraph, EverySpawnPointIsOnARoadAndRoutesJoinThemAlongRoads) {
  for (int map = 0; map < 3; ++map) {
    const vk::RoadGraph g = vk::RoadGraph::load(kGraph, map);
    const std::vector<vk::Vec3> points = spawns(map);
    for (const vk::Vec3& p : points) EXPECT_LT(g.nearest(p).distance, 1.0f) << "map " << map;
    // Every point reaches every other: one network per map.
    for (size_t i = 1; i < points.size(); ++i) {
      const std::vector<vk::Vec3> path = g.route(points[0], points[i]);
      ASSERT_GE(path.size(), 2u) << "map " << map << " point " << i << " unreachable";
      float length = 0;
      for (size_t k = 1; k < path.size(); ++k) {
        const float step = vk::distance(path[k - 1], path[k]);
        EXPECT_LT(step, 20.0f) << "a jump off the roads, map " << map;
        EXPECT_LT(g.nearest(path[k]).distance, 0.5f);
        length += step;
      }
      EXPECT_LT(length, 4 * vk::distance(points[0], points[i]) + 200) << "no detour round the map";
    }
  }
}

TEST(RoadGraph, RoadsThatDoNotMeetGiveNoRoute) {
  const auto g = vk::RoadGraph::from_json(nlohmann::json::parse(R"({
    "nodes": [[0, 0, 0], [10, 0, 0], [0, 0, 100], [10, 0, 100]], "edges": [[0, 1], [2, 3]]})"));
  EXPECT_EQ(g.route({1, 0, 1}, {9, 0, 1}).size(), 4u) << "start point, two nodes, end point";
  EXPECT_TRUE(g.route({1, 0, 1}, {9, 0, 99}).empty());
  EXPECT_NEAR(g.nearest({5, 0, 3}).distance, 3, 1e-4);
  EXPECT_THROW(vk::RoadGraph::from_json(nlohmann::json::parse(R"({"nodes": [[0, 0, 0]], "edges": [[0, 4]]})")),
               std::invalid_argument);
}

}  // namespace
