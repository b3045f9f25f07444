/*
 * Measures a text block by counting letters and lines, then places it around the object's origin
 * as the anchor asks. block_size feeds block_center, and world_bounds uses both to make the sphere
 * for the visibility pass.
 */
#include "platform/render/TextMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Registry.h"

namespace vk {

VK_REGISTER(TextMesh);

namespace {

// The widest line in characters and the number of lines. A UTF-8 continuation byte (10xxxxxx)
// belongs to the character before it.
std::pair<int, int> columns_and_rows(const std::string& text) {
  // Rows start at 1 because the last line needs no newline: "ab\nc" gives 2 columns and 2 rows.
  int widest = 0, current = 0, rows = 1;
  for (unsigned char c : text) {
    if (c == '\n') {
      widest = std::max(widest, current);
      current = 0;
      ++rows;
    } else if ((c & 0xC0) != 0x80) {
      ++current;
    }
  }
  return {std::max(widest, current), rows};
}

}  // namespace

void TextMesh::fields(FieldVisitor& v) {
  v("text", text);
  v("font_size", font_size);
  v("character_size", character_size);
  v("color", color);
  v("anchor", anchor);
  v("font", font);
}

Vec2 TextMesh::block_size() const {
  if (text.empty()) return {};
  auto [columns, rows] = columns_and_rows(text);
  return {static_cast<float>(columns) * line_height() * 0.5f, static_cast<float>(rows) * line_height()};
}

Vec2 TextMesh::block_center() const {
  const int a = static_cast<int>(anchor);
  // Anchors run in threes: UpperRight (2) is column 2, row 0, which puts the centre half a width
  // left of the origin and half a height below it.
  const float column = static_cast<float>(a % 3), row = static_cast<float>(a / 3);
  const Vec2 size = block_size();
  return {size.x * (1 - column) * 0.5f, size.y * (row - 1) * 0.5f};
}

std::optional<Sphere> TextMesh::world_bounds() const {
  if (text.empty()) return std::nullopt;
  const Vec2 center = block_center();
  const Vec3 s = transform().lossy_scale();
  const float stretch = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  return Sphere{transform().transform_point({center.x, center.y, 0}), block_size().length() * 0.5f * stretch};
}

}  // namespace vk
