#include "platform/render/TextureDesc.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/core/AssetPath.h"

namespace vk {
namespace {

// Repeatable pseudo-random value in [0, 1] for a lattice point.
float lattice(int seed, int i, int j) {
  std::uint32_t h = static_cast<std::uint32_t>(seed) * 0x9E3779B9u ^
                    static_cast<std::uint32_t>(i) * 0x85EBCA6Bu ^ static_cast<std::uint32_t>(j) * 0xC2B2AE35u;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

float smooth(float t) { return t * t * (3 - 2 * t); }

}  // namespace

void TextureDesc::fields(FieldVisitor& v) {
  v("kind", kind);
  v("color", color);
  v("color2", color2);
  v("size", size);
  v("cells", cells);
  v("seed", seed);
  v("vertical", vertical);
  v("file", file);
}

std::string TextureDesc::problem() const {
  if (kind == "image" && image.size() == static_cast<size_t>(size) * static_cast<size_t>(size) * 4) return {};
  if (kind != "solid" && kind != "checker" && kind != "stripes" && kind != "noise" && kind != "file")
    return "kind: expected solid, checker, stripes, noise or file, got \"" + kind + "\"";
  if (size < 1 || size > 4096) return "size: expected 1-4096 pixels";
  if (kind == "file" && file.empty()) return "file: expected the texture's file";
  if (cells < 1) return "cells: expected at least 1";
  return {};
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
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      Color c = pixel(x, y);
      out.insert(out.end(), {byte(c.r), byte(c.g), byte(c.b), byte(c.a)});
    }
  return out;
}

}  // namespace vk
