/*
 * Builds triangle meshes from built-in shapes, height fields or JSON descriptions, and derives
 * bounds and normals from them. Generators append vertices with known normals and index them in
 * whatever winding is convenient; orient_to_normals then fixes the facing, so it has to run after
 * both are filled. JSON meshes with explicit vertices go the other way: their winding is kept and
 * the normals are computed from it.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace vk {
namespace {

constexpr int kSegments = 24;  // around round shapes
constexpr int kRings = 16;     // pole to pole

void add_vertex(Mesh& m, Vec3 p, Vec3 n, Vec2 uv) {
  m.vertices.push_back(p);
  m.normals.push_back(n);
  m.uvs.push_back(uv);
}

void add_triangle(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  m.triangles.insert(m.triangles.end(), {a, b, c});
}

// Turns every triangle to face the way its vertex normals point, so generators need not care
// about winding.
void orient_to_normals(Mesh& m) {
  for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
    auto& tri = m.triangles;
    Vec3 a = m.vertices[tri[t]], b = m.vertices[tri[t + 1]], c = m.vertices[tri[t + 2]];
    Vec3 n = m.normals[tri[t]] + m.normals[tri[t + 1]] + m.normals[tri[t + 2]];
    // Swapping two corners reverses the cross product. A triangle without area gives a dot product
    // of zero and is left alone.
    if (dot(cross(b - a, c - a), n) < 0) std::swap(tri[t + 1], tri[t + 2]);
  }
}

Mesh box() {
  Mesh m;
  const Vec3 axes[3] = {Vec3::right(), Vec3::up(), Vec3::forward()};
  // Each face gets four vertices of its own, 24 in total, because corners shared between faces
  // would need three different normals. In k, bit 0 picks the side along u and bit 1 the side
  // along v, so corners 0, 1, 3 and 0, 3, 2 cover the square. Faces with a negative sign come out
  // wound backwards until orient_to_normals runs.
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {1.0f, -1.0f}) {
      Vec3 n = axes[axis] * sign, u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
      auto base = static_cast<std::uint32_t>(m.vertices.size());
      for (int k = 0; k < 4; ++k) {
        float su = k & 1 ? 0.5f : -0.5f, sv = k & 2 ? 0.5f : -0.5f;
        add_vertex(m, n * 0.5f + u * su + v * sv, n, {su + 0.5f, sv + 0.5f});
      }
      add_triangle(m, base, base + 1, base + 3);
      add_triangle(m, base, base + 3, base + 2);
    }
  return m;
}

// Rings of latitude of a sphere of radius 0.5, pole to pole. A capsule's hemispheres sit
// half_band above and below the centre, and its equator is there twice: the band's two edges.
Mesh sphere_like(float half_band) {
  struct Ring {
    float y, r, offset;
  };
  std::vector<Ring> rings;
  for (int i = 0; i <= kRings; ++i) {
    float phi = kPi * static_cast<float>(i) / kRings;
    float y = std::cos(phi) * 0.5f, r = std::sin(phi) * 0.5f;
    // With 16 steps the equator is i = 8. A sphere takes it once, giving 17 rings; a capsule takes
    // it at both offsets, giving 18, and the strip between those two is its straight side.
    if (2 * i <= kRings) rings.push_back({y, r, half_band});
    if (2 * i > kRings || (2 * i == kRings && half_band > 0)) rings.push_back({y, r, -half_band});
  }
  Mesh m;
  const auto n = static_cast<int>(rings.size());
  for (int i = 0; i < n; ++i)
    for (int j = 0; j <= kSegments; ++j) {
      float theta = 2 * kPi * static_cast<float>(j) / kSegments;
      Vec3 on_sphere{rings[i].r * std::cos(theta), rings[i].y, rings[i].r * std::sin(theta)};
      add_vertex(m, on_sphere + Vec3{0, rings[i].offset, 0}, on_sphere.normalized(),
                 {static_cast<float>(j) / kSegments, 1 - static_cast<float>(i) / static_cast<float>(n - 1)});
    }
  for (int i = 0; i + 1 < n; ++i)
    for (int j = 0; j < kSegments; ++j) {
      // A ring holds kSegments + 1 = 25 vertices, so b lies directly below a. At a pole the ring
      // shrinks to a point, and one triangle of each cell would have no area.
      auto a = static_cast<std::uint32_t>(i * (kSegments + 1) + j), b = a + kSegments + 1;
      if (i > 0) add_triangle(m, a, b, a + 1);          // not at the top pole
      if (i + 2 < n) add_triangle(m, a + 1, b, b + 1);  // not at the bottom pole
    }
  return m;
}

Mesh cylinder() {
  Mesh m;
  // Side wall: the top row takes indices 0 to 24 and the bottom row 25 to 49, which is why b is a
  // + 25 below.
  for (float y : {1.0f, -1.0f})
    for (int j = 0; j <= kSegments; ++j) {
      float theta = 2 * kPi * static_cast<float>(j) / kSegments;
      Vec3 n{std::cos(theta), 0, std::sin(theta)};
      add_vertex(m, n * 0.5f + Vec3{0, y, 0}, n, {static_cast<float>(j) / kSegments, y > 0 ? 1.0f : 0.0f});
    }
  for (int j = 0; j < kSegments; ++j) {
    auto a = static_cast<std::uint32_t>(j), b = a + kSegments + 1;
    add_triangle(m, a, b, a + 1);
    add_triangle(m, a + 1, b, b + 1);
  }
  // The caps repeat the rim positions with vertical normals; reusing the wall's vertices would
  // shade the edge as if it were rounded.
  for (float y : {1.0f, -1.0f}) {
    auto center = static_cast<std::uint32_t>(m.vertices.size());
    add_vertex(m, {0, y, 0}, {0, y, 0}, {0.5f, 0.5f});
    for (int j = 0; j <= kSegments; ++j) {
      float theta = 2 * kPi * static_cast<float>(j) / kSegments;
      float c = std::cos(theta), s = std::sin(theta);
      add_vertex(m, {c * 0.5f, y, s * 0.5f}, {0, y, 0}, {0.5f + c * 0.5f, 0.5f + s * 0.5f});
    }
    // A fan around the centre vertex. The last triangle ends on the repeated rim vertex, center +
    // 25, so no index has to wrap round.
    for (int j = 0; j < kSegments; ++j) add_triangle(m, center, center + 1 + j, center + 2 + j);
  }
  return m;
}

Mesh flat(bool facing_up) {
  Mesh m;
  Vec3 n = facing_up ? Vec3::up() : -Vec3::forward();
  for (int k = 0; k < 4; ++k) {
    float a = k & 1 ? 0.5f : -0.5f, b = k & 2 ? 0.5f : -0.5f;
    add_vertex(m, facing_up ? Vec3{a, 0, b} : Vec3{a, b, 0}, n, {a + 0.5f, b + 0.5f});
  }
  // Both variants are wound against their normal here and are turned by orient_to_normals in
  // primitive().
  add_triangle(m, 0, 1, 3);
  add_triangle(m, 0, 3, 2);
  return m;
}

// The stretch that turns a built-in shape into one of the given size.
Vec3 stretch_for(std::string_view name, const nlohmann::json& size) {
  auto at = [&size](size_t i) { return size.at(i).get<float>(); };
  if (name == "plane") return {at(0), 1, at(1)};
  if (name == "quad") return {at(0), at(1), 1};
  Vec3 s{at(0), at(1), at(2)};
  // A cylinder of size [1, 4, 1] gets a y stretch of 2, and 2 × 2 = 4 m tall. A capsule's round
  // ends are stretched with the rest, so at that size they are no longer hemispheres.
  if (name == "cylinder" || name == "capsule") s.y *= 0.5f;  // their own height is 2
  return s;
}

void stretch(Mesh& m, Vec3 s) {
  for (Vec3& v : m.vertices) v = scale(v, s);
  // Normals take the inverse stretch so they stay perpendicular to the surface.
  for (Vec3& n : m.normals) n = Vec3{n.x / s.x, n.y / s.y, n.z / s.z}.normalized();
}

}  // namespace

std::optional<Mesh> Mesh::primitive(std::string_view name) {
  Mesh m;
  if (name == "box")
    m = box();
  else if (name == "sphere")
    m = sphere_like(0);
  else if (name == "capsule")
    m = sphere_like(0.5f);
  else if (name == "cylinder")
    m = cylinder();
  else if (name == "plane" || name == "quad")
    m = flat(name == "plane");
  else
    return std::nullopt;
  orient_to_normals(m);
  return m;
}

Mesh Mesh::from_height_field(const HeightField& f) {
  Mesh m;
  const int nx = f.samples_x(), nz = f.samples_z();
  for (int j = 0; j < nz; ++j)
    for (int i = 0; i < nx; ++i) {
      float x = static_cast<float>(i) * f.cell_x(), z = static_cast<float>(j) * f.cell_z();
      add_vertex(m, {x, f.at(i, j), z}, f.normal(x, z),
                 {static_cast<float>(i) / static_cast<float>(nx - 1),
                  static_cast<float>(j) / static_cast<float>(nz - 1)});
    }
  // Split along the (i, j)–(i+1, j+1) diagonal, as the height field samples.
  for (int j = 0; j + 1 < nz; ++j)
    for (int i = 0; i + 1 < nx; ++i) {
      // Vertices are stored row by row along x, so the next row is nx further on: with nx = 3,
      // cell (1, 1) has a = 4, b = 5, c = 7 and d = 8.
      auto a = static_cast<std::uint32_t>(j * nx + i), b = a + 1, c = a + nx, d = c + 1;
      add_triangle(m, a, d, b);
      add_triangle(m, a, c, d);
    }
  orient_to_normals(m);
  return m;
}

Mesh Mesh::from_json(const nlohmann::json& d) {
  try {
    // The first key found decides: a heightfield wins over a primitive, and either makes vertices
    // and triangles ignored. "size" is read for primitives only.
    if (auto hf = d.find("heightfield"); hf != d.end()) return from_height_field(HeightField::from_json(*hf));
    if (auto p = d.find("primitive"); p != d.end()) {
      std::string name = p->get<std::string>();
      std::optional<Mesh> m = primitive(name);
      if (!m)
        throw std::invalid_argument("unknown primitive \"" + name +
                                    "\" (box, sphere, cylinder, capsule, plane, quad)");
      if (auto size = d.find("size"); size != d.end()) stretch(*m, stretch_for(name, *size));
      return *m;
    }
    Mesh m;
    for (const auto& v : d.at("vertices"))
      m.vertices.push_back({v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>()});
    m.triangles = d.at("triangles").get<std::vector<std::uint32_t>>();
    if (m.triangles.empty() || m.triangles.size() % 3 != 0)
      throw std::invalid_argument("triangles: expected whole triangles");
    // Must come before recalculate_normals, which indexes the vertices unchecked.
    for (std::uint32_t i : m.triangles)
      if (i >= m.vertices.size())
        throw std::invalid_argument("triangles: index " + std::to_string(i) + " has no vertex");
    if (auto uvs = d.find("uvs"); uvs != d.end()) {
      for (const auto& uv : *uvs) m.uvs.push_back({uv.at(0).get<float>(), uv.at(1).get<float>()});
      if (m.uvs.size() != m.vertices.size()) throw std::invalid_argument("uvs: expected one per vertex");
    } else {
      m.uvs.assign(m.vertices.size(), Vec2{});
    }
    m.recalculate_normals();
    return m;
  } catch (const nlohmann::json::exception& e) {
    // Missing keys and wrong types surface as JSON exceptions and are converted, so callers see
    // one exception type; the messages thrown above pass through unchanged.
    throw std::invalid_argument(std::string("mesh description: ") + e.what());
  }
}

Sphere Mesh::bounds() const {
  if (vertices.empty()) return {};
  Vec3 lo = vertices.front(), hi = lo;
  for (Vec3 v : vertices) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
  }
  Vec3 center = (lo + hi) * 0.5f;
  float r2 = 0;
  for (Vec3 v : vertices) r2 = std::max(r2, (v - center).sqr_length());
  // Measured to the farthest vertex, not the box corner: the built-in sphere gets 0.5, where the
  // box's half diagonal would be about 0.87. An empty mesh returned a zero sphere earlier.
  return {center, std::sqrt(r2)};
}

void Mesh::recalculate_normals() {
  normals.assign(vertices.size(), Vec3{});
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    std::uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
    // The cross product is left unnormalised so that large triangles count for more: a right
    // triangle with legs of 2 weighs 4, one with legs of 1 weighs 1. Smoothing follows shared
    // indices, so vertices that merely coincide keep a hard edge.
    Vec3 n = cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);  // area-weighted
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vec3& n : normals) n = n.normalized();
}

}  // namespace vk
