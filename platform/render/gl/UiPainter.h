#pragma once
// Draws every shown Canvas over the 3D view: images (colour, sprite, fills), texts, the parts of
// sliders and drop-downs that have no objects of their own, and the tint of pressed and greyed
// controls. Quads are gathered into batches of one texture and way of sampling it and drawn from
// one stream buffer; a quad joins an earlier batch of its kind when nothing drawn in between
// covers it, so a screen of buttons and labels takes a few calls and overlaps keep their order.
#include <vector>

#include "platform/render/gl/Font.h"
#include "platform/render/gl/Textures.h"
#include "platform/ui/RectTransform.h"

namespace vk {
class Dropdown;
class Engine;
class GameObject;
class Image;
class Slider;
class Text;
struct UiNode;
}  // namespace vk

namespace vk::gl {

class UiPainter {
 public:
  UiPainter(Font& font, Textures& textures);
  ~UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  // Draws into the bound framebuffer of width × height pixels.
  void draw(Engine& engine, int width, int height);
  int draw_calls() const { return draw_calls_; }

 private:
  struct Vertex {
    float x, y, u, v, r, g, b, a;
  };
  // What a batch draws with: the glyph atlas (texture 0: text and plain rectangles) or a sprite's
  // texture, read with its mip levels or from its full size alone. A quad drawn at or above the
  // texture's size reads the full size either way; there the cheaper single-level read is exact.
  struct Kind {
    GLuint texture = 0;
    bool full_size = false;
    bool operator==(const Kind&) const = default;
  };
  struct Batch {
    Kind kind;
    Rect bounds;              // of all its quads, on the screen
    std::vector<Rect> boxes;  // each quad's
    std::vector<Vertex> vertices;
  };
  // Screen-space rotation of a subtree (a steering wheel turns its children with it).
  struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  };
  // One object of the UI walk; a turn of it changes M for its subtree.
  void draw_node(const UiNode& n, Affine& m);
  void image(const Image& img, Rect r, float scale, const Affine& m, Color tint);
  void text(const Text& t, Rect r, float scale, const Affine& m, Color tint);
  void text_in(std::string_view s, int pixel_size, int alignment, Rect r, const Affine& m, Color color);
  // The bar a slider draws inside its rectangle (its track across it, when set).
  static Rect slider_bar(const Slider& s, Rect r, float scale);
  void slider(const Slider& s, Rect r, const Affine& m, Color tint);
  void dropdown(const Dropdown& d, Rect r, const Affine& m, Color tint);
  void dropdown_list(const Dropdown& d);

  // The atlas, or a sprite's texture of size × size texels, for the quads that follow.
  void use_atlas();
  void use_texture(GLuint texture, int size);
  void quad(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, Color c, const Affine& m);
  // r drawn from a sprite that stretches by its middle: corners of corner pixels show slice of it.
  void nine(Rect r, float slice, float corner, Color c, const Affine& m);
  void triangle(const Vertex& a, const Vertex& b, const Vertex& c);
  // Puts n vertices (whole triangles) of one piece into the batch they may join.
  void add(const Vertex* v, int n, Kind kind);
  void draw_batches();

  Font& font_;
  Textures& textures_;
  GLuint program_ = 0, vao_ = 0, vbo_ = 0, full_size_sampler_ = 0;
  GLint u_screen_ = -1, u_glyphs_ = -1;
  GLuint texture_ = 0;  // of the quads being added; 0 the atlas
  int texture_size_ = 0;
  std::vector<Batch> batches_;  // the frame's; the first used_ of them are live
  size_t used_ = 0;
  std::vector<Vertex> stream_;
  int draw_calls_ = 0;
  std::vector<const Dropdown*> open_lists_;
};

}  // namespace vk::gl
