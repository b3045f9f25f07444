#pragma once
// Text that belongs to the world rather than to a canvas. TextMesh signs are drawn in the 3D view
// as flat quads of glyphs in their object's x/y plane, behind whatever stands nearer (depth-tested,
// not writing depth), seen from the front only (a sign is not readable mirrored), unlit and under
// the scene's fog. WaypointMarkers are drawn over the finished 3D view, under the canvases: the
// icon (a diamond pin without one) at the marker's placement, its label and the distance below it,
// and towards the target an arrowhead while the marker is held at the screen edge.
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/gl/Font.h"
#include "platform/render/gl/Textures.h"

namespace vk {
class Camera;
class Engine;
class TextMesh;
class WaypointMarker;
struct Frustum;
}  // namespace vk

namespace vk::gl {

class WorldText {
 public:
  WorldText(Font& font, Textures& textures);
  ~WorldText();
  WorldText(const WorldText&) = delete;
  WorldText& operator=(const WorldText&) = delete;

  // The shown TextMesh signs cam draws, into the bound framebuffer over its depth. Returns the
  // draw calls made.
  int draw_signs(Engine& engine, const Camera& cam, const Mat4& view_proj, const Frustum& frustum);
  // The shown markers over a framebuffer of width × height pixels. Returns the draw calls made.
  int draw_markers(Engine& engine, int width, int height);

 private:
  struct Vertex {
    float x, y, z, u, v, r, g, b, a;
  };
  // The fog as the shader reads it: mode (0 none, 1 linear, 2 exponential, 3 squared), start,
  // end, density; its colour; the eye it is measured from.
  struct Fog {
    float mode = 0, start = 0, end = 1, density = 0;
    Color color;
    Vec3 eye;
  };
  // Glyph quads of the lines of s (split at '\n'), the block placed on the origin as anchor says,
  // in pixels with y up; each quad's corners go through place (pixels → world).
  template <class Place>
  void glyphs(std::u32string_view s, int pixel_size, int anchor, Color color, Place&& place);
  void sign(const TextMesh& t);
  void marker(const WaypointMarker& m, int width, int height, Vec2 scale);

  void begin(const Mat4& view_proj, const Fog& fog);
  void use_texture(GLuint texture, bool glyphs);
  void quad(const Vec3 (&corners)[4], Vec2 uv0, Vec2 uv1, Color c);
  void flat_quad(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, Color c);
  void triangle(Vec2 a, Vec2 b, Vec2 c, Color color);
  void flush();
  void end();

  Font& font_;
  Textures& textures_;
  GLuint program_ = 0, vao_ = 0, vbo_ = 0;
  GLint u_view_proj_ = -1, u_glyphs_ = -1, u_fog_ = -1, u_fog_color_ = -1, u_eye_ = -1;
  std::vector<Vertex> vertices_;
  GLuint texture_ = 0;
  bool glyphs_ = false;
  int calls_ = 0;
};

}  // namespace vk::gl
