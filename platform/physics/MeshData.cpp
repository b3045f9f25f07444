/*
 * Makes triangle meshes from a catalogue description or a box size and judges whether they can be
 * used for collision. Reading does not check indices, finite values or area; problem() does, so it
 * has to run before the arrays go to Bullet. Errors of the JSON library are rethrown as
 * std::invalid_argument, which leaves callers one type to catch.
 */
#include "platform/physics/MeshData.h"

#include <stdexcept>

namespace vk {

MeshData MeshData::box(Vec3 size) {
  Vec3 h = size * 0.5f;
  MeshData m;
  // Bits 0, 1 and 2 of i choose the sign of x, y and z: corner 5 (binary 101) is (+x, -y, +z).
  for (int i = 0; i < 8; ++i)
    m.vertices.push_back({i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
  m.triangles = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                 2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
  return m;
}

MeshData MeshData::from_json(const nlohmann::json& d) {
  try {
    if (d.contains("primitive")) {
      std::string kind = d.at("primitive").get<std::string>();
      // A plane takes its z size from the second element, so the default of three ones serves both
      // kinds.
      auto size = d.value("size", nlohmann::json::array({1, 1, 1}));
      if (kind == "box")
        return box({size.at(0).get<float>(), size.at(1).get<float>(), size.at(2).get<float>()});
      if (kind == "plane") {
        float hx = size.at(0).get<float>() * 0.5f, hz = size.at(1).get<float>() * 0.5f;
        MeshData m;
        m.vertices = {{-hx, 0, -hz}, {hx, 0, -hz}, {-hx, 0, hz}, {hx, 0, hz}};
        m.triangles = {0, 2, 1, 1, 2, 3};
        return m;
      }
      throw std::invalid_argument("unknown primitive \"" + kind + "\" (box, plane)");
    }
    MeshData m;
    for (const auto& v : d.at("vertices"))
      m.vertices.push_back({v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>()});
    m.triangles = d.at("triangles").get<std::vector<int>>();
    return m;
  } catch (const nlohmann::json::exception& e) {
    throw std::invalid_argument(std::string("mesh description: ") + e.what());
  }
}

std::string MeshData::problem(bool need_volume) const {
  if (triangles.empty() || triangles.size() % 3 != 0) return "it has no whole triangles";
  // Has to come first, as the loops below use the indices without checking them.
  for (int i : triangles)
    if (i < 0 || size_t(i) >= vertices.size()) return "a triangle index is out of range";
  for (const Vec3& v : vertices)
    if (!is_finite(v)) return "a vertex is not a finite number";
  float area = 0;
  for (size_t t = 0; t < triangles.size(); t += 3) {
    Vec3 a = vertices[triangles[t]], b = vertices[triangles[t + 1]], c = vertices[triangles[t + 2]];
    // The cross product is twice the triangle's area: legs of 1 m and 1 m add 1, not 0.5.
    area += cross(b - a, c - a).length();
  }
  if (area < 1e-8f) return "its triangles have no area";
  if (need_volume) {
    // A plane of 2 by 2 metres gives e = (2, 0, 2), and its smallest side fails the test.
    Vec3 lo = vertices[triangles[0]], hi = lo;
    for (int i : triangles) {
      const Vec3& v = vertices[i];
      lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
      hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    Vec3 e = hi - lo;
    if (std::min({e.x, e.y, e.z}) < 1e-4f) return "it is flat, and a convex hull needs a volume";
  }
  return {};
}

}  // namespace vk
