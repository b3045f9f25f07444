#include "platform/nav/RoadGraph.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <queue>
#include <stdexcept>
#include <string>

namespace vk {

namespace {

float ground_distance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The point of segment a-b nearest p on the ground plane, and its parameter 0..1.
Vec3 on_segment(Vec3 a, Vec3 b, Vec3 p, float& t) {
  const float dx = b.x - a.x, dz = b.z - a.z;
  const float len2 = dx * dx + dz * dz;
  t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / len2, 0.0f, 1.0f) : 0.0f;
  return a + (b - a) * t;
}

}  // namespace

RoadGraph RoadGraph::from_json(const nlohmann::json& g) {
  RoadGraph out;
  if (!g.is_object() || !g.contains("nodes") || !g.contains("edges"))
    throw std::invalid_argument("road graph: expected \"nodes\" and \"edges\"");
  for (const auto& n : g.at("nodes")) {
    if (!n.is_array() || n.size() != 3) throw std::invalid_argument("road graph: a node is not [x, y, z]");
    out.nodes_.push_back({n[0].get<float>(), n[1].get<float>(), n[2].get<float>()});
  }
  out.next_.resize(out.nodes_.size());
  for (const auto& e : g.at("edges")) {
    const int a = e.at(0).get<int>(), b = e.at(1).get<int>();
    if (a < 0 || b < 0 || size_t(a) >= out.nodes_.size() || size_t(b) >= out.nodes_.size() || a == b)
      throw std::invalid_argument("road graph: edge " + std::to_string(a) + "-" + std::to_string(b) + " out of range");
    out.edges_.emplace_back(a, b);
    out.next_[size_t(a)].push_back(b);
    out.next_[size_t(b)].push_back(a);
  }
  return out;
}

RoadGraph RoadGraph::load(const std::filesystem::path& file, int map) {
  std::ifstream in(file);
  if (!in) throw std::invalid_argument(file.string() + ": cannot be read");
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  const std::string key = std::to_string(map);
  if (doc.is_discarded() || !doc.contains(key)) throw std::invalid_argument(file.string() + ": no graph of map " + key);
  return from_json(doc.at(key));
}

RoadGraph::RoadPoint RoadGraph::nearest(Vec3 p) const {
  RoadPoint best{{}, -1, std::numeric_limits<float>::infinity()};
  for (auto [a, b] : edges_) {
    float t = 0;
    const Vec3 q = on_segment(nodes_[size_t(a)], nodes_[size_t(b)], p, t);
    const float d = ground_distance(p, q);
    if (d < best.distance) best = {q, t < 0.5f ? a : b, d};
  }
  return best;
}

std::vector<Vec3> RoadGraph::route(Vec3 from, Vec3 to) const {
  const RoadPoint start = nearest(from), goal = nearest(to);
  if (start.node < 0 || goal.node < 0) return {};
  // A* over the nodes, the straight distance to the goal as the estimate.
  const size_t n = nodes_.size();
  std::vector<float> cost(n, std::numeric_limits<float>::infinity());
  std::vector<int> came(n, -1);
  using Item = std::pair<float, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  const Vec3 g = nodes_[size_t(goal.node)];
  cost[size_t(start.node)] = 0;
  open.push({ground_distance(nodes_[size_t(start.node)], g), start.node});
  while (!open.empty()) {
    const auto [est, at] = open.top();
    open.pop();
    if (at == goal.node) break;
    const float here = cost[size_t(at)];
    if (est - ground_distance(nodes_[size_t(at)], g) > here + 1e-3f) continue;  // a stale entry
    for (int to_node : next_[size_t(at)]) {
      const float c = here + ground_distance(nodes_[size_t(at)], nodes_[size_t(to_node)]);
      if (c < cost[size_t(to_node)]) {
        cost[size_t(to_node)] = c;
        came[size_t(to_node)] = at;
        open.push({c + ground_distance(nodes_[size_t(to_node)], g), to_node});
      }
    }
  }
  if (goal.node != start.node && came[size_t(goal.node)] < 0) return {};
  std::vector<Vec3> path{goal.point};
  for (int at = goal.node; at >= 0; at = came[size_t(at)]) path.push_back(nodes_[size_t(at)]);
  path.push_back(start.point);
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace vk
