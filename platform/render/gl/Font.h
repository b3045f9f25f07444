#pragma once
// Glyphs of one TrueType font rasterised on demand into a single-channel atlas texture.
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/gl/Gl.h"

namespace vk::gl {

class Font {
 public:
  // The face Velkor draws every text with: it covers Latin and Cyrillic.
  static constexpr const char* kDefaultFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  // Throws std::runtime_error when the file cannot be read as a font.
  explicit Font(const std::filesystem::path& file);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas rectangle, v0 the bitmap's top row
    int width = 0, height = 0;             // bitmap pixels
    int left = 0, top = 0;                 // bitmap offset from the pen, top up from the baseline
    float advance = 0;
  };
  const Glyph& glyph(char32_t code, int pixel_size);
  // True when the face has a real glyph for the code (not its missing-glyph box).
  bool covers(char32_t code) const;
  float ascender(int pixel_size);
  float line_height(int pixel_size);

  // Lines of s in a box max_width pixels wide: greedy word wrap, a word longer than a line breaks
  // where it must, "\n" starts a line. Each line is [begin, end) of s and its width in pixels.
  struct Line {
    size_t begin, end;
    float width;
  };
  std::vector<Line> wrap(std::u32string_view s, int pixel_size, float max_width);

  // The atlas, with every glyph asked for so far uploaded.
  GLuint texture();
  // Texture coordinates of the atlas's white texel: untextured quads read it, so they batch with text.
  static constexpr int kAtlas = 1024;  // pixels a side
  static constexpr float kWhiteU = 0.5f / kAtlas, kWhiteV = 0.5f / kAtlas;

 private:
  struct Metrics {
    float ascender, line_height;
  };
  void use_size(int pixel_size);
  void place(Glyph& g, const unsigned char* bitmap, int pitch);
  const Metrics& metrics(int pixel_size);

  void* library_ = nullptr;  // FT_Library
  void* face_ = nullptr;     // FT_Face
  int size_ = 0;
  std::unordered_map<unsigned long long, Glyph> glyphs_;  // (size << 32) | code
  std::unordered_map<int, Metrics> metrics_;
  std::vector<unsigned char> pixels_;
  int shelf_x_ = 1, shelf_y_ = 1, shelf_h_ = 0;
  bool dirty_ = true;
  GLuint texture_ = 0;
};

// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string decode_utf8(std::string_view text);

}  // namespace vk::gl
