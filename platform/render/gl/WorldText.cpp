#include "platform/render/gl/WorldText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TextMesh.h"
#include "platform/render/WaypointMarker.h"
#include "platform/services/Device.h"

namespace vk::gl {
namespace {

const char* kVertex = R"(
in vec3 a_pos;
in vec2 a_uv;
in vec4 a_color;
uniform mat4 u_view_proj;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_world;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_world = a_pos;
  gl_Position = u_view_proj * vec4(a_pos, 1.0);
}
)";

const char* kFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in vec3 v_world;
uniform sampler2D u_tex;
uniform int u_glyphs;
uniform vec4 u_fog;  // mode (0 none, 1 linear, 2 exp, 3 exp2), start, end, density
uniform vec3 u_fog_color;
uniform vec3 u_eye;
out vec4 frag;
void main() {
  vec4 t = texture(u_tex, v_uv);
  if (u_glyphs == 1) t = vec4(1.0, 1.0, 1.0, t.r);
  vec4 c = t * v_color;
  if (u_fog.x > 0.5) {
    float d = length(u_eye - v_world);
    float e = u_fog.w * d;
    float f = u_fog.x < 1.5 ? clamp((u_fog.z - d) / max(u_fog.z - u_fog.y, 1e-4), 0.0, 1.0)
            : u_fog.x < 2.5 ? exp(-e) : exp(-e * e);
    c.rgb = mix(u_fog_color, c.rgb, f);
  }
  frag = c;
}
)";

constexpr Vec2 kWhiteTexel{Font::kWhiteU, Font::kWhiteV};
constexpr Color kOutline{0.05f, 0.05f, 0.07f, 0.85f};
constexpr Color kShadow{0, 0, 0, 0.75f};
constexpr Color kDistance{0.88f, 0.88f, 0.88f, 1};

std::string distance_text(float metres) {
  char s[32];
  if (metres < 100)
    std::snprintf(s, sizeof s, "%d m", int(std::lround(metres)));
  else if (metres < 1000)
    std::snprintf(s, sizeof s, "%d m", int(std::lround(metres / 10)) * 10);
  else
    std::snprintf(s, sizeof s, "%.1f km", double(metres) / 1000);
  return s;
}

}  // namespace

WorldText::WorldText(Font& font, Textures& textures) : font_(font), textures_(textures) {
  program_ = program(kVertex, kFragment, {"a_pos", "a_uv", "a_color"});
  u_view_proj_ = glGetUniformLocation(program_, "u_view_proj");
  u_glyphs_ = glGetUniformLocation(program_, "u_glyphs");
  u_fog_ = glGetUniformLocation(program_, "u_fog");
  u_fog_color_ = glGetUniformLocation(program_, "u_fog_color");
  u_eye_ = glGetUniformLocation(program_, "u_eye");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(12));
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(20));
  glBindVertexArray(0);
}

WorldText::~WorldText() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteProgram(program_);
}

int WorldText::draw_signs(Engine& engine, const Camera& cam, const Mat4& view_proj, const Frustum& frustum) {
  calls_ = 0;
  const Vec3 eye = cam.transform().position();
  bool begun = false;
  for (TextMesh* t : engine.find_components<TextMesh>()) {
    if (t->text.empty() || t->color.a <= 0 || !cam.draws_layer(t->game_object().layer)) continue;
    // Readable from the front only: the eye on the sign's −z side.
    if (dot(eye - t->transform().position(), t->transform().forward()) >= 0) continue;
    std::optional<Sphere> b = t->world_bounds();
    if (!b || !t->within_draw_distance(*b, eye)) continue;
    // The bounds count half a line a letter; wide letters reach further.
    if (!frustum.sees({b->center, b->radius * 1.5f})) continue;
    if (!begun) {
      const RenderSettings& look = engine.service<RenderSettings>();
      Fog fog{0, look.fog_start, look.fog_end, look.fog_density, look.fog_color, eye};
      if (look.fog) fog.mode = 1.0f + float(int(look.fog_mode));
      glEnable(GL_DEPTH_TEST);
      glDepthMask(GL_FALSE);
      glDisable(GL_CULL_FACE);
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      // Letters painted on a wall win over the wall.
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(-1, -4);
      begin(view_proj, fog);
      begun = true;
    }
    sign(*t);
  }
  if (begun) {
    end();
    glDisable(GL_POLYGON_OFFSET_FILL);
  }
  return calls_;
}

int WorldText::draw_markers(Engine& engine, int width, int height) {
  calls_ = 0;
  const std::vector<WaypointMarker*> markers = engine.find_components<WaypointMarker>();
  if (markers.empty() || width <= 0 || height <= 0) return 0;
  // Placements are in the device's screen pixels; the framebuffer may differ.
  const Vec2 screen = screen_size();
  const Vec2 scale{screen.x > 0 ? float(width) / screen.x : 1, screen.y > 0 ? float(height) / screen.y : 1};
  Mat4 pixels;  // framebuffer pixels from the bottom-left → clip space
  pixels.m[0] = 2.0f / float(width);
  pixels.m[5] = 2.0f / float(height);
  pixels.m[12] = -1;
  pixels.m[13] = -1;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glViewport(0, 0, width, height);
  begin(pixels, Fog{});
  for (const WaypointMarker* m : markers)
    if (m->visible) marker(*m, width, height, scale);
  end();
  glDisable(GL_BLEND);
  return calls_;
}

template <class Place>
void WorldText::glyphs(std::u32string_view s, int px, int anchor, Color color, Place&& place) {
  const std::vector<Font::Line> lines = font_.wrap(s, px, 1e9f);  // only "\n" breaks a line
  const float lh = font_.line_height(px), asc = font_.ascender(px);
  const float block = lh * float(lines.size());
  const int row = anchor / 3, column = anchor % 3;
  const float top = row == 0 ? 0 : row == 1 ? block * 0.5f : block;
  use_texture(font_.texture(), true);
  for (size_t n = 0; n < lines.size(); ++n) {
    const Font::Line& line = lines[n];
    float x = column == 0 ? 0 : column == 1 ? -line.width * 0.5f : -line.width;
    const float baseline = top - asc - lh * float(n);
    for (size_t i = line.begin; i < line.end; ++i) {
      const Font::Glyph& g = font_.glyph(s[i], px);
      if (g.width > 0) {
        const Vec2 p0{x + float(g.left), baseline + float(g.top - g.height)};
        const Vec2 p1{p0.x + float(g.width), baseline + float(g.top)};
        const Vec3 corners[4] = {place(p0), place(Vec2{p1.x, p0.y}), place(p1), place(Vec2{p0.x, p1.y})};
        quad(corners, {g.u0, g.v1}, {g.u1, g.v0}, color);
      }
      x += g.advance;
    }
  }
}

void WorldText::sign(const TextMesh& t) {
  // font_size is the glyphs' resolution; the line's height in the world is the component's.
  const int px = std::clamp(t.font_size, 6, 128);
  const float metres = t.line_height() / std::max(font_.line_height(px), 1.0f);
  const Mat4& model = t.transform().local_to_world();
  glyphs(decode_utf8(t.text), px, int(t.anchor), t.color,
         [&](Vec2 p) { return model.transform_point({p.x * metres, p.y * metres, 0}); });
}

void WorldText::marker(const WaypointMarker& m, int width, int height, Vec2 scale) {
  const std::optional<MarkerPlacement> at = m.placement();
  if (!at) return;
  const float size = std::max(24.0f, float(height) * 0.045f);
  const float r = size * 0.5f;
  Vec2 p{at->position.x * scale.x, at->position.y * scale.y};
  // Held at the edge, the icon steps inwards so the arrowhead beyond it stays on the screen.
  const Vec2 centre{float(width) * 0.5f, float(height) * 0.5f};
  Vec2 d = p - centre;
  d = d.length() > 1e-3f ? d * (1 / d.length()) : Vec2{0, -1};
  if (!at->on_screen) p = p - d * (r * 1.4f);
  p = {std::round(p.x), std::round(p.y)};

  if (!m.icon.empty()) {
    use_texture(textures_.sprite(m.icon.name).texture, false);
    flat_quad({p.x - r, p.y - r}, {p.x + r, p.y + r}, {0, 0}, {1, 1}, m.color);
  } else {
    // A pin: a diamond in the marker's colour, outlined so it reads on sky and snow alike.
    const float in = r * 0.72f;
    use_texture(font_.texture(), true);
    triangle({p.x - r, p.y}, {p.x, p.y + r}, {p.x + r, p.y}, kOutline);
    triangle({p.x - r, p.y}, {p.x + r, p.y}, {p.x, p.y - r}, kOutline);
    triangle({p.x - in, p.y}, {p.x, p.y + in}, {p.x + in, p.y}, m.color);
    triangle({p.x - in, p.y}, {p.x + in, p.y}, {p.x, p.y - in}, m.color);
  }
  if (!at->on_screen) {
    // An arrowhead beside the icon shows which way to turn.
    const Vec2 side{-d.y, d.x};
    const Vec2 tip = p + d * (r * 1.9f), base = p + d * (r * 1.15f);
    use_texture(font_.texture(), true);
    triangle(base + side * (r * 0.75f), tip + d * (r * 0.2f), base - side * (r * 0.75f), kOutline);
    triangle(base + side * (r * 0.5f), tip, base - side * (r * 0.5f), m.color);
  }

  // The label and the distance under the icon, or over it where the bottom edge leaves no room;
  // kept whole on the screen.
  const int label_px = std::max(12, int(std::lround(float(height) * 0.027f)));
  const int distance_px = std::max(10, int(std::lround(float(label_px) * 0.8f)));
  const std::u32string label = decode_utf8(m.label), distance = decode_utf8(distance_text(at->distance));
  const std::vector<Font::Line> label_lines = font_.wrap(label, label_px, 1e9f);
  float widest = font_.wrap(distance, distance_px, 1e9f).front().width;
  for (const Font::Line& l : label_lines) widest = std::max(widest, l.width);
  const float label_h = label.empty() ? 0 : font_.line_height(label_px) * float(label_lines.size());
  const float total = label_h + font_.line_height(distance_px);
  float top = p.y - r * 1.1f;
  if (top - total < 2) top = p.y + r * 1.1f + total;
  const float half = widest * 0.5f + 4;
  const float x = std::round(std::clamp(p.x, half, std::max(half, float(width) - half)));
  top = std::round(top);
  auto write = [&](const std::u32string& s, int px, float y, Color c) {
    const float o = std::max(1.0f, std::round(float(px) * 0.08f));
    glyphs(s, px, int(TextAnchor::UpperCenter), kShadow, [&](Vec2 q) { return Vec3{x + q.x + o, y + q.y - o, 0}; });
    glyphs(s, px, int(TextAnchor::UpperCenter), c, [&](Vec2 q) { return Vec3{x + q.x, y + q.y, 0}; });
  };
  if (!label.empty()) write(label, label_px, top, Color::white());
  write(distance, distance_px, top - label_h, kDistance);
}

void WorldText::begin(const Mat4& view_proj, const Fog& fog) {
  glUseProgram(program_);
  glUniformMatrix4fv(u_view_proj_, 1, GL_FALSE, view_proj.m);
  glUniform4f(u_fog_, fog.mode, fog.start, fog.end, fog.density);
  glUniform3f(u_fog_color_, fog.color.r, fog.color.g, fog.color.b);
  glUniform3f(u_eye_, fog.eye.x, fog.eye.y, fog.eye.z);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  texture_ = 0;
}

void WorldText::use_texture(GLuint texture, bool glyphs) {
  if (texture == texture_ && glyphs == glyphs_) return;
  flush();
  texture_ = texture;
  glyphs_ = glyphs;
}

void WorldText::quad(const Vec3 (&p)[4], Vec2 uv0, Vec2 uv1, Color c) {
  const Vertex v0{p[0].x, p[0].y, p[0].z, uv0.x, uv0.y, c.r, c.g, c.b, c.a};
  const Vertex v1{p[1].x, p[1].y, p[1].z, uv1.x, uv0.y, c.r, c.g, c.b, c.a};
  const Vertex v2{p[2].x, p[2].y, p[2].z, uv1.x, uv1.y, c.r, c.g, c.b, c.a};
  const Vertex v3{p[3].x, p[3].y, p[3].z, uv0.x, uv1.y, c.r, c.g, c.b, c.a};
  vertices_.insert(vertices_.end(), {v0, v1, v2, v0, v2, v3});
}

void WorldText::flat_quad(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, Color c) {
  const Vec3 corners[4] = {{p0.x, p0.y, 0}, {p1.x, p0.y, 0}, {p1.x, p1.y, 0}, {p0.x, p1.y, 0}};
  quad(corners, uv0, uv1, c);
}

void WorldText::triangle(Vec2 a, Vec2 b, Vec2 c, Color k) {
  const Vec2 uv = kWhiteTexel;
  for (Vec2 p : {a, b, c}) vertices_.push_back({p.x, p.y, 0, uv.x, uv.y, k.r, k.g, k.b, k.a});
}

void WorldText::flush() {
  if (vertices_.empty()) return;
  // The atlas may have grown since the texture was chosen.
  glBindTexture(GL_TEXTURE_2D, glyphs_ ? font_.texture() : texture_);
  glUniform1i(u_glyphs_, glyphs_ ? 1 : 0);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size()));
  vertices_.clear();
  ++calls_;
}

void WorldText::end() {
  flush();
  glBindVertexArray(0);
}

}  // namespace vk::gl
