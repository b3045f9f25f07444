/*
 * Holds a grid of heights and answers height and slope queries on it. flat and from_json both end
 * in the checking constructor, so a field built from samples has at least one full cell. sample
 * and normal share locate and the same choice of triangle, so they describe the same face. A
 * default-built field is empty and gives height 0 and an upward normal.
 */
#include "platform/core/HeightField.h"

#include <algorithm>
#include <stdexcept>

namespace vk {

HeightField::HeightField(int nx, int nz, Vec2 size, std::vector<float> heights)
    : nx_(nx), nz_(nz), size_(size), heights_(std::move(heights)) {
  if (nx < 2 || nz < 2) throw std::invalid_argument("a height field needs at least 2 x 2 samples");
  // Written as !(x > 0) so that NaN is rejected too, as comparing with NaN gives false.
  if (!(size.x > 0) || !(size.y > 0) || !std::isfinite(size.x) || !std::isfinite(size.y))
    throw std::invalid_argument("a height field needs a positive finite size");
  if (heights_.size() != size_t(nx) * size_t(nz))
    throw std::invalid_argument("a height field of " + std::to_string(nx) + " x " + std::to_string(nz) +
                                " samples needs " + std::to_string(size_t(nx) * nz) + " heights, got " +
                                std::to_string(heights_.size()));
  for (float h : heights_)
    if (!std::isfinite(h))
      throw std::invalid_argument("a height field holds a height that is not a finite number");
}

// The vector is built before the constructor can check the counts, so a negative count is taken as
// 0 here instead of wrapping to a huge size_t.
HeightField HeightField::flat(int nx, int nz, Vec2 size, float height) {
  return HeightField(nx, nz, size,
                     std::vector<float>(size_t(std::max(nx, 0)) * size_t(std::max(nz, 0)), height));
}

HeightField HeightField::from_json(const nlohmann::json& d) {
  try {
    auto size = d.at("size");
    auto samples = d.at("samples");
    int nx = samples.at(0).get<int>(), nz = samples.at(1).get<int>();
    Vec2 extent{size.at(0).get<float>(), size.at(1).get<float>()};
    if (d.contains("height")) return flat(nx, nz, extent, d.at("height").get<float>());
    return HeightField(nx, nz, extent, d.at("heights").get<std::vector<float>>());
  } catch (const nlohmann::json::exception& e) {
    throw std::invalid_argument(std::string("height field description: ") + e.what());
  }
}

float HeightField::min_height() const {
  return heights_.empty() ? 0 : *std::min_element(heights_.begin(), heights_.end());
}

float HeightField::max_height() const {
  return heights_.empty() ? 0 : *std::max_element(heights_.begin(), heights_.end());
}

void HeightField::locate(float x, float z, int& i, int& j, float& u, float& v) const {
  float gx = std::clamp(x / cell_x(), 0.0f, float(nx_ - 1));
  float gz = std::clamp(z / cell_z(), 0.0f, float(nz_ - 1));
  // clamp handles infinities but lets NaN through, and converting NaN to int is undefined.
  if (!std::isfinite(gx)) gx = 0;
  if (!std::isfinite(gz)) gz = 0;
  // The last cell also owns the far edge: with 5 samples over 8 m, x = 8 gives gx = 4, i = 3 and u
  // = 1, so i + 1 stays inside the grid.
  i = std::min(int(gx), nx_ - 2);
  j = std::min(int(gz), nz_ - 2);
  u = gx - float(i);
  v = gz - float(j);
}

float HeightField::sample(float x, float z) const {
  if (heights_.empty()) return 0;
  int i, j;
  float u, v;
  locate(x, z, i, j, u, v);
  float h00 = at(i, j), h10 = at(i + 1, j), h01 = at(i, j + 1), h11 = at(i + 1, j + 1);
  // With h00 = 0, h10 = 2, h11 = 3, u = 0.5 and v = 0.25 the height is 0 + 1 + 0.25 = 1.25; h01
  // plays no part. At u = v both formulas give h00 + u * (h11 - h00), so the surface has no step
  // across the diagonal.
  if (u >= v) return h00 + u * (h10 - h00) + v * (h11 - h10);
  return h00 + v * (h01 - h00) + u * (h11 - h01);
}

Vec3 HeightField::normal(float x, float z) const {
  if (heights_.empty()) return Vec3::up();
  int i, j;
  float u, v;
  locate(x, z, i, j, u, v);
  float h00 = at(i, j), h10 = at(i + 1, j), h01 = at(i, j + 1), h11 = at(i + 1, j + 1);
  float dx, dz;  // slopes along x and z on the triangle
  if (u >= v) {
    dx = (h10 - h00) / cell_x();
    dz = (h11 - h10) / cell_z();
  } else {
    dx = (h11 - h01) / cell_x();
    dz = (h01 - h00) / cell_z();
  }
  return Vec3{-dx, 1, -dz}.normalized();
}

}  // namespace vk
