#pragma once
// Text drawn in the 3D world (signs, labels over objects), UTF-8 with Cyrillic. It reads along the
// object's right (+x) with its lines stacked down −y, seen from the front (−z) like a quad. A line
// is character_size × font_size / 10 metres high before the object's scale: font_size is the
// glyph resolution, character_size stretches it to the world.
#include <string>

#include "platform/core/TextAnchor.h"
#include "platform/render/Renderer.h"

namespace vk {

class TextMesh : public Renderer {
  VK_COMPONENT(TextMesh)
  std::string text;  // lines split at '\n'
  int font_size = 10;
  float character_size = 0.1f;
  Color color = Color::white();
  TextAnchor anchor = TextAnchor::UpperLeft;  // the point at the object's origin
  FontRef font;                               // empty: the default font

  static constexpr bool kUnique = true;
  void fields(FieldVisitor& v) override;

  float line_height() const { return character_size * static_cast<float>(font_size) / 10; }
  // The text block in the object's local x/y plane, metres. Until glyph metrics exist a character
  // is taken as half a line wide, counted in letters, not bytes.
  Vec2 block_size() const;
  Vec2 block_center() const;  // relative to the object's origin, as the anchor places it

  std::optional<Sphere> world_bounds() const override;
};

}  // namespace vk
