#pragma once
// A regular grid of heights over the x–z plane, shared by the terrain collider and the terrain
// renderer. Sample (i, j) lies at local (i·cell_x, height, j·cell_z); the grid's corner is the
// owner's origin. Each cell is split into two triangles along its (i, j)–(i+1, j+1) diagonal, and
// sampling interpolates on those triangles, so a sampled height is exactly the drawn and the
// collided surface.
//
// JSON description (a "meshes" catalogue entry, {"heightfield": {...}}):
//   {"size": [x, z], "samples": [nx, nz], "heights": [h(0,0), h(1,0), ..., h(nx-1,nz-1)]}
//   heights in metres, x fastest; "height": h instead of "heights" gives a flat field.
// Big fields live in a file beside the catalogue instead of "heights":
//   {"size": [x, z], "file": "terrain/map0.r16", "range": [low, high], "samples": [nx, nz]}
//   .r16: raw little-endian unsigned 16-bit samples, x fastest (square when "samples" is left out);
//   .png: an 8- or 16-bit grey image, nx wide and nz high, its first row at z = 0.
//   A sample of 0 is `low` metres, the largest value (65535 or 255) is `high`.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace vk {

class HeightField {
 public:
  HeightField() = default;
  // nx, nz ≥ 2 samples; size is the extent along x and z.
  HeightField(int nx, int nz, Vec2 size, std::vector<float> heights);
  static HeightField flat(int nx, int nz, Vec2 size, float height);
  // Throws std::invalid_argument naming what is wrong. A "file" is read from asset_dir; a path
  // that is absolute or climbs out of it with ".." is refused.
  static HeightField from_json(const nlohmann::json& description,
                               const std::filesystem::path& asset_dir = {});

  int samples_x() const { return nx_; }
  int samples_z() const { return nz_; }
  Vec2 size() const { return size_; }
  float cell_x() const { return size_.x / float(nx_ - 1); }
  float cell_z() const { return size_.y / float(nz_ - 1); }
  bool empty() const { return heights_.empty(); }

  float at(int i, int j) const { return heights_[size_t(j) * nx_ + i]; }
  void set(int i, int j, float h) { heights_[size_t(j) * nx_ + i] = h; }
  const std::vector<float>& heights() const { return heights_; }
  float min_height() const;
  float max_height() const;

  // Height of the surface at local (x, z); outside the grid the edge is extended.
  float sample(float x, float z) const;
  // Upward unit normal of the triangle under local (x, z).
  Vec3 normal(float x, float z) const;

 private:
  // Cell indices and the position inside the cell, clamped to the grid.
  void locate(float x, float z, int& i, int& j, float& u, float& v) const;

  int nx_ = 0, nz_ = 0;
  Vec2 size_;
  std::vector<float> heights_;
};

}  // namespace vk
