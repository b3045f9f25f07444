#pragma once
// Triangle meshes for mesh colliders, from a "meshes" catalogue entry or built in code.
//
//   {"vertices": [[x, y, z], ...], "triangles": [i0, i1, i2, ...]}
//   {"primitive": "box", "size": [x, y, z]}           a box centred on the origin
//   {"primitive": "plane", "size": [x, z]}            two triangles facing +y
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace vk {

struct MeshData {
  std::vector<Vec3> vertices;
  std::vector<int> triangles;  // three indices per triangle

  // Throws std::invalid_argument naming what is wrong.
  static MeshData from_json(const nlohmann::json& description);
  static MeshData box(Vec3 size);
  // Empty when the mesh is usable, else what is wrong with it (no triangles, bad index, NaN, no
  // area, flat when a volume is needed).
  std::string problem(bool need_volume) const;
};

}  // namespace vk
