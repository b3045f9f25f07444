#include "platform/render/gl/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace vk::gl {

Font::Font(const std::filesystem::path& file) : pixels_(size_t(kAtlas) * kAtlas, 0) {
  FT_Library lib;
  if (FT_Init_FreeType(&lib)) throw std::runtime_error("FreeType does not start");
  library_ = lib;
  FT_Face face;
  if (FT_New_Face(lib, file.c_str(), 0, &face))
    throw std::runtime_error("cannot read the font " + file.string());
  face_ = face;
  // A white texel at (0, 0) lets untextured quads share the atlas.
  pixels_[0] = 255;
}

Font::~Font() {
  // Once texture() has run, the GL context has to be current here.
  if (texture_) glDeleteTextures(1, &texture_);
  if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
  if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

void Font::use_size(int pixel_size) {
  // The face holds one size at a time, so this runs before its metrics are read or a glyph is
  // loaded.
  if (size_ == pixel_size) return;
  FT_Set_Pixel_Sizes(static_cast<FT_Face>(face_), 0, pixel_size);
  size_ = pixel_size;
}

const Font::Metrics& Font::metrics(int pixel_size) {
  auto it = metrics_.find(pixel_size);
  if (it != metrics_.end()) return it->second;
  use_size(pixel_size);
  auto* face = static_cast<FT_Face>(face_);
  // FreeType counts in 1/64 pixel: 832 means 13 pixels.
  Metrics m{face->size->metrics.ascender / 64.0f, face->size->metrics.height / 64.0f};
  return metrics_.emplace(pixel_size, m).first->second;
}

float Font::ascender(int pixel_size) { return metrics(pixel_size).ascender; }
float Font::line_height(int pixel_size) { return metrics(pixel_size).line_height; }

bool Font::covers(char32_t code) const { return FT_Get_Char_Index(static_cast<FT_Face>(face_), code) != 0; }

const Font::Glyph& Font::glyph(char32_t code, int pixel_size) {
  // The size fills the high half and the code the low, so one letter at two sizes makes two
  // entries.
  unsigned long long key = (static_cast<unsigned long long>(pixel_size) << 32) | code;
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  use_size(pixel_size);
  auto* face = static_cast<FT_Face>(face_);
  Glyph g;
  // A failed load leaves the default glyph, which is cached as well and not tried again until the
  // atlas starts over.
  if (!FT_Load_Char(face, code, FT_LOAD_RENDER)) {
    FT_GlyphSlot slot = face->glyph;
    g.width = int(slot->bitmap.width);
    g.height = int(slot->bitmap.rows);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.advance = slot->advance.x / 64.0f;
    place(g, slot->bitmap.buffer, slot->bitmap.pitch);
  }
  // Inserted only after place(), which may clear the map and would take this entry with it.
  return glyphs_.emplace(key, g).first->second;
}

void Font::place(Glyph& g, const unsigned char* bitmap, int pitch) {
  if (g.width == 0 || g.height == 0) return;
  // Too big even for an empty atlas: it gets no picture but keeps its advance, so the text after
  // it stays in position.
  if (g.width + 2 > kAtlas || g.height + 2 > kAtlas) {
    g.width = g.height = 0;
    return;
  }
  // The shelf is full, so the next one opens past its tallest glyph. The one-texel gap keeps
  // linear filtering from picking up neighbours.
  if (shelf_x_ + g.width + 1 > kAtlas) {
    shelf_x_ = 1;
    shelf_y_ += shelf_h_ + 1;
    shelf_h_ = 0;
  }
  if (shelf_y_ + g.height + 1 > kAtlas) {
    // Full: start over. Glyphs already handed out this frame still point at valid texels until
    // new ones overwrite them, and the next frame asks for what it needs again.
    glyphs_.clear();
    // Filling starts at index 1 to spare the white texel.
    std::fill(pixels_.begin() + 1, pixels_.end(), 0);
    shelf_x_ = shelf_y_ = 1;
    shelf_h_ = 0;
  }
  // Copied row by row, as the bitmap's pitch may differ from its width.
  for (int y = 0; y < g.height; ++y)
    std::memcpy(&pixels_[size_t(shelf_y_ + y) * kAtlas + shelf_x_], bitmap + y * pitch, size_t(g.width));
  g.u0 = float(shelf_x_) / kAtlas;
  g.v0 = float(shelf_y_) / kAtlas;
  g.u1 = float(shelf_x_ + g.width) / kAtlas;
  g.v1 = float(shelf_y_ + g.height) / kAtlas;
  shelf_x_ += g.width + 1;
  shelf_h_ = std::max(shelf_h_, g.height);
  dirty_ = true;
}

GLuint Font::texture() {
  if (!texture_) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  if (dirty_) {
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Rows are tightly packed single bytes; 4 is GL's default, put back for other uploads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlas, kAtlas, 0, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    dirty_ = false;
  }
  return texture_;
}

std::u32string decode_utf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits tell how many bytes follow: 0xD0 shifted by 5 is 6, so one. A stray
    // continuation byte gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || (extra > 0 && i + size_t(extra) >= s.size())) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // Keeps the lead byte's payload: for D0 96, 0x10 is shifted by 6 and joined with 0x16, giving
    // 0x416.
    char32_t code = extra == 0 ? c : c & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char b = static_cast<unsigned char>(s[i + k]);
      if ((b & 0xC0) != 0x80) ok = false;
      code = (code << 6) | (b & 0x3F);
    }
    out.push_back(ok ? code : 0xFFFD);
    // A broken sequence advances one byte only, so D0 41 yields the replacement character and then
    // "A".
    i += ok ? extra + 1 : 1;
  }
  return out;
}

std::vector<Font::Line> Font::wrap(std::u32string_view s, int px, float max_w) {
  auto advance = [&](char32_t ch) { return glyph(ch, px).advance; };
  auto width_of = [&](size_t b, size_t e) {
    float w = 0;
    for (size_t i = b; i < e; ++i) w += advance(s[i]);
    return w;
  };
  std::vector<Line> lines;
  size_t begin = 0, space = std::u32string::npos;
  float w = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\n') {
      lines.push_back({begin, i, w});
      begin = i + 1, space = std::u32string::npos, w = 0;
      continue;
    }
    float a = advance(s[i]);
    if (w + a > max_w && i > begin && s[i] != ' ') {
      if (space != std::u32string::npos) {
        lines.push_back({begin, space, width_of(begin, space)});
        begin = space + 1;
      } else {
        lines.push_back({begin, i, w});
        begin = i;
      }
      space = std::u32string::npos;
      w = width_of(begin, i);
    }
    if (s[i] == ' ') space = i;
    w += a;
  }
  lines.push_back({begin, s.size(), w});
  return lines;
}

}  // namespace vk::gl
