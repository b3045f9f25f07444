#include "platform/render/TextureDesc.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/core/AssetPath.h"
#include <sstream>

namespace vk {
namespace {

// Repeatable pseudo-random value in [0, 1] for a lattice point.
float lattice(int seed, int i, int j) {
  // Unsigned arithmetic wraps by definition, so negative seeds and large products still give a
  // repeatable value.
  std::uint32_t h = static_cast<std::uint32_t>(seed) * 0x9E3779B9u ^
                    static_cast<std::uint32_t>(i) * 0x85EBCA6Bu ^ static_cast<std::uint32_t>(j) * 0xC2B2AE35u;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  // A float holds 24 bits exactly, so both 0 and 1 can be reached.
  return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// The slope is 0 at both ends, so neighbouring noise cells join without a crease.
float smooth(float t) { return t * t * (3 - 2 * t); }

// One shape of an icon, in shares of the side.
struct Shape {
  std::string name;
  std::vector<float> v;
  bool cut = false;
};

int arity(const std::string& name) {
  if (name == "circle") return 3;
  if (name == "ring" || name == "rect") return 4;
  if (name == "line") return 5;
  if (name == "tri") return 6;
  return -1;
}

// The shapes of an icon; an empty problem when every one reads.
std::vector<Shape> parse_shapes(const std::string& text, std::string* problem) {
  std::vector<Shape> out;
  std::stringstream all(text);
  std::string item;
  while (std::getline(all, item, ';')) {
    std::istringstream words(item);
    Shape s;
    if (!(words >> s.name)) continue;
    if (s.name[0] == '-') s.cut = true, s.name.erase(0, 1);
    for (float f; words >> f;) s.v.push_back(f);
    if (int n = arity(s.name); n < 0 || int(s.v.size()) != n || !words.eof()) {
      if (problem) *problem = "shapes: cannot read \"" + item + "\"";
      return {};
    }
    out.push_back(std::move(s));
  }
  if (out.empty() && problem) *problem = "shapes: an icon needs at least one shape";
  return out;
}

float segment_distance(float px, float py, float ax, float ay, float bx, float by) {
  float dx = bx - ax, dy = by - ay;
  float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / std::max(dx * dx + dy * dy, 1e-12f), 0.0f, 1.0f);
  return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

bool inside(const Shape& s, float x, float y) {
  const std::vector<float>& v = s.v;
  if (s.name == "circle") return std::hypot(x - v[0], y - v[1]) <= v[2];
  if (s.name == "ring") return std::fabs(std::hypot(x - v[0], y - v[1]) - v[2]) <= v[3] * 0.5f;
  if (s.name == "rect")
    return x >= std::min(v[0], v[2]) && x <= std::max(v[0], v[2]) && y >= std::min(v[1], v[3]) &&
           y <= std::max(v[1], v[3]);
  if (s.name == "line") return segment_distance(x, y, v[0], v[1], v[2], v[3]) <= v[4] * 0.5f;
  // tri: the same side of all three edges
  auto side = [&](int a, int b) {
    return (v[b] - v[a]) * (y - v[a + 1]) - (v[b + 1] - v[a + 1]) * (x - v[a]);
  };
  float e0 = side(0, 2), e1 = side(2, 4), e2 = side(4, 0);
  return (e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0);
}

// Share of texel (x, y) the icon covers, from 4 × 4 samples; the last shape holding a sample decides.
float icon_cover(const std::vector<Shape>& shapes, int x, int y, int size) {
  int hits = 0;
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) {
      float sx = (float(x) + (float(i) + 0.5f) / 4) / float(size);
      float sy = (float(y) + (float(j) + 0.5f) / 4) / float(size);
      bool in = false;
      for (const Shape& s : shapes)
        if (inside(s, sx, sy)) in = !s.cut;
      hits += in ? 1 : 0;
    }
  return float(hits) / 16;
}

}  // namespace

Color TextureDesc::panel_pixel(int x, int y) const {
  // Signed distance (texels) from the rounded outline, negative inside; half a texel of margin.
  float half = float(size) * 0.5f, r = radius * float(size);
  float px = std::fabs(float(x) + 0.5f - half), py = std::fabs(float(y) + 0.5f - half);
  float qx = px - (half - 0.5f - r), qy = py - (half - 0.5f - r);
  float d = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
  float t = (float(y) + 0.5f) / float(size);
  Color fill = lerp(color2, color, t);
  Color c = lerp(fill, edge, std::clamp(d + border * float(size) + 0.5f, 0.0f, 1.0f));
  c.a *= std::clamp(0.5f - d, 0.0f, 1.0f);
  return c;
}

void TextureDesc::fields(FieldVisitor& v) {
  v("kind", kind);
  v("color", color);
  v("color2", color2);
  v("size", size);
  v("cells", cells);
  v("seed", seed);
  v("vertical", vertical);
  v("file", file);
  v("radius", radius);
  v("border", border);
  v("edge", edge);
  v("shapes", shapes);
}

std::string TextureDesc::problem() const {
  if (kind == "image" && image.size() == static_cast<size_t>(size) * static_cast<size_t>(size) * 4) return {};
  if (kind != "solid" && kind != "checker" && kind != "stripes" && kind != "noise" && kind != "file" &&
      kind != "panel" && kind != "icon")
    return "kind: expected solid, checker, stripes, noise, file, panel or icon, got \"" + kind + "\"";
  if (size < 1 || size > 4096) return "size: expected 1-4096 pixels";
  if (kind == "file" && file.empty()) return "file: expected the texture's file";
  if (cells < 1) return "cells: expected at least 1";
  if (kind == "panel" && !(radius >= 0 && radius <= 0.5f && border >= 0 && border <= 0.5f))
    return "radius, border: expected shares of the side, 0-0.5";
  std::string wrong;
  if (kind == "icon") parse_shapes(shapes, &wrong);
  return wrong;
}

void TextureDesc::locate(const std::filesystem::path& asset_dir) {
  if (kind != "file") return;
  path = asset_path(asset_dir, file);
  std::error_code err;
  const auto bytes = std::filesystem::file_size(path, err);
  if (err) throw std::invalid_argument(path.string() + ": cannot be read");
  if (bytes != std::uintmax_t(size) * std::uintmax_t(size) * 4)
    throw std::invalid_argument(path.string() + ": expected " + std::to_string(size) + " × " + std::to_string(size) +
                                " RGBA pixels");
}

Color TextureDesc::pixel(int x, int y) const {
  if (kind == "file") {
    const std::vector<std::uint8_t> px = pixels();
    const std::uint8_t* p = &px.at((static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
  }
  if (kind == "image") {
    const std::uint8_t* p = &image.at((static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
  }
  auto cell = [this](int p) { return p * cells / size; };
  if (kind == "checker") return (cell(x) + cell(y)) % 2 ? color2 : color;
  if (kind == "stripes") return cell(vertical ? x : y) % 2 ? color2 : color;
  if (kind == "panel") return panel_pixel(x, y);
  if (kind == "icon") return {color.r, color.g, color.b, color.a * icon_cover(parse_shapes(shapes, nullptr), x, y, size)};
  if (kind != "noise") return color;
  float fx = (static_cast<float>(x) + 0.5f) * static_cast<float>(cells) / static_cast<float>(size);
  float fy = (static_cast<float>(y) + 0.5f) * static_cast<float>(cells) / static_cast<float>(size);
  int i = static_cast<int>(fx), j = static_cast<int>(fy);
  float u = smooth(fx - static_cast<float>(i)), w = smooth(fy - static_cast<float>(j));
  auto at = [this](int a, int b) { return lattice(seed, a % cells, b % cells); };  // wraps: the texture tiles
  float t = lerp(lerp(at(i, j), at(i + 1, j), u), lerp(at(i, j + 1), at(i + 1, j + 1), u), w);
  return lerp(color, color2, t);
}

std::vector<std::uint8_t> TextureDesc::pixels() const {
  if (kind == "image") return image;
  if (kind == "file") {
    // Checked by locate(); a file changed since then draws as what it holds, padded or cut.
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    out.resize(static_cast<size_t>(size) * size * 4, 255);
    return out;
  }
  std::vector<std::uint8_t> out;
  out.reserve(static_cast<size_t>(size) * size * 4);
  auto byte = [](float c) { return static_cast<std::uint8_t>(std::lround(clamp01(c) * 255)); };
  std::vector<Shape> icon = kind == "icon" ? parse_shapes(shapes, nullptr) : std::vector<Shape>{};
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      Color c = kind == "icon" ? Color{color.r, color.g, color.b, color.a * icon_cover(icon, x, y, size)}
                               : pixel(x, y);
      out.insert(out.end(), {byte(c.r), byte(c.g), byte(c.b), byte(c.a)});
    }
  return out;
}

}  // namespace vk
