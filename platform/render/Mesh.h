#pragma once
// Triangle geometry to draw. A triangle (a, b, c) faces the side its edge cross product
// (b − a) × (c − a) points to, as the physics meshes do.
//
// Built-in shapes by name: "box" (1 m cube), "sphere" (1 m across), "cylinder" and "capsule" (2 m
// high along y, 1 m across), "plane" (1 × 1 m facing up), "quad" (1 × 1 m facing −z), all centred
// on the origin. "meshes" catalogue entries, which the colliders read too:
//   {"primitive": "box", "size": [x, y, z]}    any built-in shape, stretched to size (plane [x, z],
//                                              quad [x, y])
//   {"vertices": [[x, y, z], ...], "triangles": [i0, i1, i2, ...], "uvs": [[u, v], ...]}
//   {"heightfield": {...}}                     a terrain grid, see HeightField.h
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/HeightField.h"
#include "platform/render/Geometry.h"

namespace vk {

struct Mesh {
  std::vector<Vec3> vertices;
  std::vector<Vec3> normals;  // one per vertex
  std::vector<Vec2> uvs;      // one per vertex
  std::vector<std::uint32_t> triangles;

  // A sphere around the bounding box's centre that just holds every vertex.
  Sphere bounds() const;
  // Smooth normals from the triangles (after dents, say).
  void recalculate_normals();

  static std::optional<Mesh> primitive(std::string_view name);
  static Mesh from_height_field(const HeightField& field);
  // Throws std::invalid_argument naming what is wrong.
  static Mesh from_json(const nlohmann::json& description);
};

}  // namespace vk
