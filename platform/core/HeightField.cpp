#include "platform/core/HeightField.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "platform/core/AssetPath.h"

namespace vk {
namespace {

// Unsigned samples read from a file, x fastest, and the value that stands for the top of the range.
struct Samples {
  int nx = 0, nz = 0;
  std::vector<std::uint16_t> values;
  float top = 65535;
};

std::invalid_argument bad(const std::string& what) { return std::invalid_argument(what); }

Samples read_r16(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw bad(file.string() + ": cannot be read");
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() % 2) throw bad(file.string() + ": an odd number of bytes is not 16-bit samples");
  Samples s;
  s.values.resize(bytes.size() / 2);
  for (size_t k = 0; k < s.values.size(); ++k)
    s.values[k] = std::uint16_t(bytes[2 * k] | (bytes[2 * k + 1] << 8));
  return s;
}

// libpng reports errors by long jump: everything it fills lives behind one pointer made before.
struct PngRead {
  Samples samples;
  std::vector<unsigned char> bytes;
  std::vector<png_bytep> rows;
  std::string problem;
};

Samples read_png(const std::filesystem::path& file) {
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) throw bad(file.string() + ": cannot be read");
  auto r = std::make_unique<PngRead>();
  // Quiet handlers: the reason is reported with the file's name instead.
  png_structp png = png_create_read_struct(
      PNG_LIBPNG_VER_STRING, nullptr, [](png_structp p, png_const_charp) { png_longjmp(p, 1); },
      [](png_structp, png_const_charp) {});
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    r->problem = "out of memory";
  } else if (setjmp(png_jmpbuf(png))) {
    r->problem = "not a readable PNG";
  } else {
    png_init_io(png, f);
    png_read_info(png, info);
    int depth = png_get_bit_depth(png, info);
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_GRAY || (depth != 8 && depth != 16)) {
      r->problem = "expected an 8- or 16-bit grey image";
    } else {
      Samples& s = r->samples;
      s.nx = int(png_get_image_width(png, info));
      s.nz = int(png_get_image_height(png, info));
      s.top = depth == 16 ? 65535.0f : 255.0f;
      size_t row = png_get_rowbytes(png, info);
      r->bytes.resize(row * size_t(s.nz));
      for (int j = 0; j < s.nz; ++j) r->rows.push_back(r->bytes.data() + row * size_t(j));
      png_read_image(png, r->rows.data());
      s.values.resize(size_t(s.nx) * size_t(s.nz));
      for (size_t k = 0; k < s.values.size(); ++k)
        s.values[k] = depth == 16 ? std::uint16_t(r->bytes[2 * k] << 8 | r->bytes[2 * k + 1]) : r->bytes[k];
    }
  }
  png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr);
  std::fclose(f);
  if (!r->problem.empty()) throw bad(file.string() + ": " + r->problem);
  return std::move(r->samples);
}

HeightField from_file(const nlohmann::json& d, Vec2 extent, const std::filesystem::path& asset_dir) {
  std::string name = d.at("file").get<std::string>();
  std::filesystem::path file = asset_path(asset_dir, name);
  std::string ext = file.extension().string();
  Samples s;
  if (ext == ".r16")
    s = read_r16(file);
  else if (ext == ".png")
    s = read_png(file);
  else
    throw bad("file \"" + name + "\": expected a .r16 or .png height map");
  if (auto samples = d.find("samples"); samples != d.end()) {
    int nx = samples->at(0).get<int>(), nz = samples->at(1).get<int>();
    if (s.nx == 0 && nx >= 0 && nz >= 0 && size_t(nx) * size_t(nz) == s.values.size()) s.nx = nx, s.nz = nz;
    if (s.nx != nx || s.nz != nz)
      throw bad("file \"" + name + "\" does not hold " + std::to_string(nx) + " x " + std::to_string(nz) +
                " samples");
  } else if (s.nx == 0) {
    s.nx = s.nz = int(std::lround(std::sqrt(double(s.values.size()))));
    if (size_t(s.nx) * size_t(s.nz) != s.values.size())
      throw bad("file \"" + name + "\": not a square grid; give \"samples\"");
  }
  auto range = d.at("range");
  float low = range.at(0).get<float>(), high = range.at(1).get<float>();
  std::vector<float> heights(s.values.size());
  for (size_t k = 0; k < heights.size(); ++k) heights[k] = low + (high - low) * (float(s.values[k]) / s.top);
  return HeightField(s.nx, s.nz, extent, std::move(heights));
}

}  // namespace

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

HeightField HeightField::from_json(const nlohmann::json& d, const std::filesystem::path& asset_dir) {
  try {
    auto size = d.at("size");
    Vec2 extent{size.at(0).get<float>(), size.at(1).get<float>()};
    if (d.contains("file")) return from_file(d, extent, asset_dir);
    auto samples = d.at("samples");
    int nx = samples.at(0).get<int>(), nz = samples.at(1).get<int>();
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
