#pragma once
// The road graph of one map of the free-ride world, written by the world generator into
// assets/world/graph.json from the road network: nodes along every road, edges along the roads
// (both ways) and across junctions. Path agents ask it for the nearest road point and for a route
// between two points along the roads.
//   {"0": {"nodes": [[x, y, z], ...], "edges": [[a, b], ...], "roads": [...]}, "1": ..., "2": ...}
#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/Math.h"

namespace vk {

class RoadGraph {
 public:
  // One map's entry; throws std::invalid_argument naming what is wrong.
  static RoadGraph from_json(const nlohmann::json& map_graph);
  // The map's graph from a graph file; throws when the file or the map is missing or malformed.
  static RoadGraph load(const std::filesystem::path& file, int map);

  struct RoadPoint {
    Vec3 point;          // on the centre line of the nearest road stretch
    int node = -1;       // the nearer end of that stretch
    float distance = 0;  // from the asked point, on the ground plane
  };
  RoadPoint nearest(Vec3 p) const;
  // Points along the roads from the road point nearest `from` to the one nearest `to`, both ends
  // included; empty when no road joins them.
  std::vector<Vec3> route(Vec3 from, Vec3 to) const;

  size_t node_count() const { return nodes_.size(); }
  Vec3 node(int i) const { return nodes_[size_t(i)]; }

 private:
  std::vector<Vec3> nodes_;
  std::vector<std::vector<int>> next_;  // neighbours of each node
  std::vector<std::pair<int, int>> edges_;
};

}  // namespace vk
