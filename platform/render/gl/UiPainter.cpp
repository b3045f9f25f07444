#include "platform/render/gl/UiPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiService.h"
#include "platform/ui/UiWalk.h"

namespace vk::gl {
namespace {

// Maps pixels to clip space with the origin at the bottom left: on a screen 1280 wide, x = 320
// becomes 320 / 1280 * 2 - 1 = -0.5.
const char* kVertex = R"(
in vec2 a_pos;
in vec2 a_uv;
in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = vec4(a_pos / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// In glyph mode the red channel is coverage: it becomes the alpha of a white texel, which the
// vertex colour then tints.
const char* kFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_tex;
uniform int u_glyphs;
out vec4 frag;
void main() {
  vec4 t = texture(u_tex, v_uv);
  if (u_glyphs == 1) t = vec4(1.0, 1.0, 1.0, t.r);
  frag = t * v_color;
}
)";

constexpr Vec2 kWhiteTexel{Font::kWhiteU, Font::kWhiteV};

// The look of a control held down.
constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1};
constexpr Color kSliderFill{0.36f, 0.62f, 0.95f, 1};
constexpr Color kListBackground{0.13f, 0.15f, 0.19f, 0.97f};
constexpr Color kListChosen{0.25f, 0.4f, 0.62f, 1};

Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

UiPainter::UiPainter(Font& font, Textures& textures) : font_(font), textures_(textures) {
  program_ = program(kVertex, kFragment, {"a_pos", "a_uv", "a_color"});
  u_screen_ = glGetUniformLocation(program_, "u_screen");
  u_glyphs_ = glGetUniformLocation(program_, "u_glyphs");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(8));
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(16));
  glBindVertexArray(0);
  glGenSamplers(1, &full_size_sampler_);
  glSamplerParameteri(full_size_sampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glSamplerParameteri(full_size_sampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glSamplerParameteri(full_size_sampler_, GL_TEXTURE_WRAP_S, GL_REPEAT);  // as Textures makes them
  glSamplerParameteri(full_size_sampler_, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

UiPainter::~UiPainter() {
  glDeleteSamplers(1, &full_size_sampler_);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteProgram(program_);
}

void UiPainter::draw(Engine& engine, int width, int height) {
  draw_calls_ = 0;
  const std::vector<Canvas*> canvases = ui_roots(engine);
  if (canvases.empty()) return;

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glViewport(0, 0, width, height);
  glUseProgram(program_);
  glUniform2f(u_screen_, float(width), float(height));
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  used_ = 0;
  use_atlas();
  auto visit = [this](const UiNode& n, Affine& m) { draw_node(n, m); };
  for (Canvas* c : canvases) {
    walk_ui(*c, Affine{}, visit);
    // Open lists lie over everything else of their canvas.
    for (const Dropdown* d : open_lists_) dropdown_list(*d);
    open_lists_.clear();
  }
  draw_batches();
  glBindSampler(0, 0);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

void UiPainter::draw_node(const UiNode& n, Affine& m) {
  GameObject& o = n.object;
  const Rect r = n.frame.screen_rect();
  Quat q = o.transform().local_rotation();
  if (!n.canvas && (q.z != 0 || q.x != 0 || q.y != 0)) {
    // Only the turn in the screen's plane shows; the pivot stays put.
    float angle = 2 * std::atan2(q.z, q.w);
    Vec2 pivot = n.rect ? n.rect->pivot : Vec2{0.5f, 0.5f};
    Vec2 p{r.min.x + r.size().x * pivot.x, r.min.y + r.size().y * pivot.y};
    float cs = std::cos(angle), sn = std::sin(angle);
    Affine rot{cs, sn, -sn, cs, p.x - cs * p.x + sn * p.y, p.y - sn * p.x - cs * p.y};
    m = Affine{m.a * rot.a + m.c * rot.b,          m.b * rot.a + m.d * rot.b,
               m.a * rot.c + m.c * rot.d,          m.b * rot.c + m.d * rot.d,
               m.a * rot.tx + m.c * rot.ty + m.tx, m.b * rot.tx + m.d * rot.ty + m.ty};
  }
  Color tint = Color::white();
  Rect drawn = r;
  for (auto& comp : o.components())
    if (auto* s = dynamic_cast<Selectable*>(comp.get())) {
      if (auto* sl = dynamic_cast<Slider*>(s); sl && sl->track > 0) drawn = slider_bar(*sl, r, n.frame.scale.y);
      if (!s->interactable)
        tint = s->disabled_color;
      else if (auto* ui = Engine::current().find_service<UiService>(); ui && ui->pointer_on(o))
        tint = kPressedTint;
    }
  for (auto& comp : o.components()) {
    Component* c = comp.get();
    if (!c->enabled()) continue;
    if (auto* img = dynamic_cast<Image*>(c))
      image(*img, drawn, n.frame.scale.y, m, tint);
    else if (auto* t = dynamic_cast<Text*>(c))
      text(*t, r, n.frame.scale.y, m, tint);
    else if (auto* s = dynamic_cast<Slider*>(c))
      slider(*s, drawn, m, tint);
    else if (auto* d = dynamic_cast<Dropdown*>(c))
      dropdown(*d, r, m, tint);
  }
}

void UiPainter::image(const Image& img, Rect r, float scale, const Affine& m, Color tint) {
  Color c = img.color * tint;
  if (c.a <= 0) return;
  Vec2 uv0{0, 0}, uv1{1, 1};
  const Textures::Sprite* sprite = nullptr;
  if (img.sprite.empty()) {
    use_atlas();
    uv0 = uv1 = kWhiteTexel;
  } else {
    sprite = &textures_.sprite(img.sprite.name);
    use_texture(sprite->texture, sprite->size);
  }
  bool sliced = sprite && sprite->slice > 0 && sprite->corner > 0;
  float fill = img.fill_amount;
  if (img.fill_method == FillMethod::None || fill >= 1) {
    if (sliced)
      nine(r, sprite->slice, sprite->corner * scale, c, m);
    else
      quad(r.min, r.max, uv0, uv1, c, m);
    return;
  }
  if (fill <= 0) return;
  auto uv_at = [&](Vec2 p) {
    Vec2 t{(p.x - r.min.x) / std::max(r.size().x, 1e-6f), (p.y - r.min.y) / std::max(r.size().y, 1e-6f)};
    return Vec2{lerp(uv0.x, uv1.x, t.x), lerp(uv0.y, uv1.y, t.y)};
  };
  if (img.fill_method == FillMethod::Horizontal || img.fill_method == FillMethod::Vertical) {
    Rect cut = r;
    bool horizontal = img.fill_method == FillMethod::Horizontal;
    float& lo = horizontal ? cut.min.x : cut.min.y;
    float& hi = horizontal ? cut.max.x : cut.max.y;
    float span = (hi - lo) * fill;
    if (img.fill_origin == 0)
      hi = lo + span;
    else
      lo = hi - span;
    if (sliced)
      nine(cut, sprite->slice, sprite->corner * scale, c, m);  // a bar keeps its round ends
    else
      quad(cut.min, cut.max, uv_at(cut.min), uv_at(cut.max), c, m);
    return;
  }
  // Radial: a fan from the centre through the border points at the start, the end and every corner
  // in between, so the cut edge is exact and the border stays straight.
  static constexpr float kStart[] = {-90, 0, 90, 180};  // bottom, right, top, left
  float start = kStart[std::clamp(img.fill_origin, 0, 3)] * kDeg2Rad;
  float sweep = fill * 2 * kPi * (img.fill_clockwise ? -1 : 1);
  Vec2 centre = r.center(), half = r.size() * 0.5f;
  auto border = [&](float a) {
    float cs = std::cos(a), sn = std::sin(a);
    float t = std::min(std::fabs(cs) > 1e-6f ? half.x / std::fabs(cs) : 1e9f,
                       std::fabs(sn) > 1e-6f ? half.y / std::fabs(sn) : 1e9f);
    return Vec2{centre.x + cs * t, centre.y + sn * t};
  };
  std::vector<float> angles{0};
  float corner = std::atan2(half.y, half.x);
  const float corners[] = {corner, kPi - corner, kPi + corner, 2 * kPi - corner};
  for (int turn = -1; turn <= 1; ++turn)
    for (float k : corners) {
      float rel = k + turn * 2 * kPi - start;  // corner angle relative to the start
      if (sweep > 0 ? (rel > 0 && rel < sweep) : (rel < 0 && rel > sweep)) angles.push_back(rel);
    }
  angles.push_back(sweep);
  std::sort(angles.begin(), angles.end(), [&](float a, float b) { return sweep > 0 ? a < b : a > b; });
  auto vertex = [&](Vec2 p) {
    Vec2 s = m.apply(p), uv = uv_at(p);
    return Vertex{s.x, s.y, uv.x, uv.y, c.r, c.g, c.b, c.a};
  };
  for (size_t i = 0; i + 1 < angles.size(); ++i)
    triangle(vertex(centre), vertex(border(start + angles[i])), vertex(border(start + angles[i + 1])));
}

void UiPainter::text(const Text& t, Rect r, float scale, const Affine& m, Color tint) {
  if (t.text.empty()) return;
  int px = std::clamp(int(std::lround(t.font_size * scale)), 1, 256);
  if (t.shadow.a > 0) {
    // A shadow keeps light letters readable over a bright sky or snow.
    Vec2 off{std::max(1.0f, px * 0.07f), -std::max(1.0f, px * 0.07f)};
    text_in(t.text, px, int(t.alignment), {r.min + off, r.max + off}, m, t.shadow * tint);
  }
  text_in(t.text, px, int(t.alignment), r, m, t.color * tint);
}

void UiPainter::text_in(std::string_view str, int px, int alignment, Rect r, const Affine& m, Color color) {
  if (color.a <= 0) return;
  std::u32string s = decode_utf8(str);
  std::vector<Font::Line> lines = font_.wrap(s, px, r.size().x + 1);

  float lh = font_.line_height(px), asc = font_.ascender(px);
  float total = lh * float(lines.size());
  int row = alignment / 3, column = alignment % 3;
  float top = row == 0 ? r.max.y : row == 1 ? r.center().y + total * 0.5f : r.min.y + total;
  use_atlas();
  for (size_t n = 0; n < lines.size(); ++n) {
    const Font::Line& line = lines[n];
    float x = column == 0 ? r.min.x : column == 1 ? r.center().x - line.width * 0.5f : r.max.x - line.width;
    x = std::round(x);
    float baseline = std::round(top - asc - lh * float(n));
    for (size_t i = line.begin; i < line.end; ++i) {
      const Font::Glyph& g = font_.glyph(s[i], px);
      if (g.width > 0) {
        Vec2 p0{x + g.left, baseline + g.top - g.height}, p1{x + g.left + g.width, baseline + g.top};
        quad(p0, p1, {g.u0, g.v1}, {g.u1, g.v0}, color, m);
      }
      x += g.advance;
    }
  }
}

Rect UiPainter::slider_bar(const Slider& s, Rect r, float scale) {
  bool horizontal = s.direction == SliderDirection::LeftToRight || s.direction == SliderDirection::RightToLeft;
  Vec2 c = r.center();
  float half = s.track * scale * 0.5f;
  if (horizontal)
    r.min.y = std::max(r.min.y, c.y - half), r.max.y = std::min(r.max.y, c.y + half);
  else
    r.min.x = std::max(r.min.x, c.x - half), r.max.x = std::min(r.max.x, c.x + half);
  return r;
}

void UiPainter::slider(const Slider& s, Rect r, const Affine& m, Color tint) {
  // The slider's own image is its track; the fill and the knob are drawn here.
  float t = s.normalized_value();
  Rect fill = r, knob = r;
  Vec2 size = r.size();
  switch (s.direction) {
    case SliderDirection::LeftToRight:
      fill.max.x = r.min.x + size.x * t;
      break;
    case SliderDirection::RightToLeft:
      fill.min.x = r.max.x - size.x * t;
      break;
    case SliderDirection::BottomToTop:
      fill.max.y = r.min.y + size.y * t;
      break;
    case SliderDirection::TopToBottom:
      fill.min.y = r.max.y - size.y * t;
      break;
  }
  bool horizontal =
      s.direction == SliderDirection::LeftToRight || s.direction == SliderDirection::RightToLeft;
  float k = horizontal ? size.y : size.x;
  Vec2 end = horizontal
                 ? Vec2{s.direction == SliderDirection::LeftToRight ? fill.max.x : fill.min.x, r.center().y}
                 : Vec2{r.center().x, s.direction == SliderDirection::BottomToTop ? fill.max.y : fill.min.y};
  knob.min = end - Vec2{k * 0.5f, k * 0.5f} * 1.2f;
  knob.max = end + Vec2{k * 0.5f, k * 0.5f} * 1.2f;
  use_atlas();
  quad(fill.min, fill.max, kWhiteTexel, kWhiteTexel, kSliderFill * tint, m);
  if (s.knob.empty()) {
    quad(knob.min, knob.max, kWhiteTexel, kWhiteTexel, Color::white() * tint, m);
    return;
  }
  const Textures::Sprite& sprite = textures_.sprite(s.knob.name);
  use_texture(sprite.texture, sprite.size);
  quad(knob.min, knob.max, {0, 0}, {1, 1}, Color::white() * tint, m);
}

void UiPainter::dropdown(const Dropdown& d, Rect r, const Affine& m, Color tint) {
  if (d.expanded()) open_lists_.push_back(&d);
  if (d.caption || d.options.empty()) return;
  // Without a caption object the control shows its choice itself, with an arrow.
  int px = std::max(1, int(r.size().y * 0.45f));
  Rect inner{{r.min.x + px * 0.5f, r.min.y}, {r.max.x - px * 1.5f, r.max.y}};
  int i = std::clamp(d.value, 0, int(d.options.size()) - 1);
  text_in(d.options[size_t(i)], px, int(TextAnchor::MiddleLeft), inner, m, Color::white() * tint);
  text_in("\u25BC", px, int(TextAnchor::MiddleRight), {r.min, {r.max.x - px * 0.5f, r.max.y}}, m,
          Color::white() * tint);
}

void UiPainter::dropdown_list(const Dropdown& d) {
  Affine none;
  for (int i = 0; i < int(d.options.size()); ++i) {
    Rect row = d.item_rect(i);
    use_atlas();
    quad(row.min, row.max, kWhiteTexel, kWhiteTexel, i == d.value ? kListChosen : kListBackground, none);
    int px = std::max(1, int(row.size().y * 0.45f));
    Rect inner{{row.min.x + px * 0.5f, row.min.y}, row.max};
    text_in(d.options[size_t(i)], px, int(TextAnchor::MiddleLeft), inner, none, Color::white());
  }
}

void UiPainter::use_atlas() { use_texture(0, 0); }

void UiPainter::use_texture(GLuint texture, int size) {
  texture_ = texture;
  texture_size_ = size;
}

void UiPainter::quad(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, Color c, const Affine& m) {
  Vec2 a = m.apply(p0), b = m.apply({p1.x, p0.y}), d = m.apply(p1), e = m.apply({p0.x, p1.y});
  Vertex v0{a.x, a.y, uv0.x, uv0.y, c.r, c.g, c.b, c.a};
  Vertex v1{b.x, b.y, uv1.x, uv0.y, c.r, c.g, c.b, c.a};
  Vertex v2{d.x, d.y, uv1.x, uv1.y, c.r, c.g, c.b, c.a};
  Vertex v3{e.x, e.y, uv0.x, uv1.y, c.r, c.g, c.b, c.a};
  const Vertex v[] = {v0, v1, v2, v0, v2, v3};
  // Not shrunk along either side (a turn keeps the sides' lengths). The tiniest textures are
  // magnified to the nearest texel, which the single-level read does not do.
  float texels_x = std::fabs(uv1.x - uv0.x) * float(texture_size_), texels_y = std::fabs(uv1.y - uv0.y) * float(texture_size_);
  bool full_size = texture_ && texture_size_ > 4 && texels_x <= std::fabs(p1.x - p0.x) && texels_y <= std::fabs(p1.y - p0.y);
  add(v, 6, {texture_, full_size});
}

void UiPainter::nine(Rect r, float slice, float corner, Color c, const Affine& m) {
  // A small rectangle shrinks its corners evenly, so they stay round.
  corner = std::min({corner, r.size().x * 0.5f, r.size().y * 0.5f});
  const float xs[] = {r.min.x, r.min.x + corner, r.max.x - corner, r.max.x};
  const float ys[] = {r.min.y, r.min.y + corner, r.max.y - corner, r.max.y};
  const float uvs[] = {0, slice, 1 - slice, 1};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
        quad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {uvs[i], uvs[j]}, {uvs[i + 1], uvs[j + 1]}, c, m);
}

void UiPainter::triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
  const Vertex v[] = {a, b, c};
  add(v, 3, {texture_, false});
}

void UiPainter::add(const Vertex* v, int n, Kind kind) {
  Rect box{{v[0].x, v[0].y}, {v[0].x, v[0].y}};
  for (int i = 1; i < n; ++i) {
    box.min = {std::min(box.min.x, v[i].x), std::min(box.min.y, v[i].y)};
    box.max = {std::max(box.max.x, v[i].x), std::max(box.max.y, v[i].y)};
  }
  // Boxes that only touch share no pixel.
  auto overlap = [](const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
  };
  auto covers = [&](const Batch& b) {
    return overlap(b.bounds, box) && std::any_of(b.boxes.begin(), b.boxes.end(), [&](const Rect& r) { return overlap(r, box); });
  };
  Batch* into = nullptr;
  for (size_t i = used_; i-- > 0;) {
    if (batches_[i].kind == kind) {
      into = &batches_[i];
      break;
    }
    if (covers(batches_[i])) break;  // drawn before a batch that lies over it
  }
  if (!into) {
    if (used_ == batches_.size()) batches_.emplace_back();
    into = &batches_[used_++];
    into->kind = kind;
    into->bounds = box;
    into->boxes.clear();
    into->vertices.clear();
  }
  into->bounds.min = {std::min(into->bounds.min.x, box.min.x), std::min(into->bounds.min.y, box.min.y)};
  into->bounds.max = {std::max(into->bounds.max.x, box.max.x), std::max(into->bounds.max.y, box.max.y)};
  into->boxes.push_back(box);
  into->vertices.insert(into->vertices.end(), v, v + n);
}

void UiPainter::draw_batches() {
  if (used_ == 0) return;
  stream_.clear();
  for (size_t i = 0; i < used_; ++i) stream_.insert(stream_.end(), batches_[i].vertices.begin(), batches_[i].vertices.end());
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(stream_.size() * sizeof(Vertex)), stream_.data(), GL_STREAM_DRAW);
  GLint first = 0;
  for (size_t i = 0; i < used_; ++i) {
    const Batch& b = batches_[i];
    bool atlas = b.kind.texture == 0;
    // The atlas as it stands now, with every glyph the frame asked for.
    glBindTexture(GL_TEXTURE_2D, atlas ? font_.texture() : b.kind.texture);
    glBindSampler(0, b.kind.full_size ? full_size_sampler_ : 0);
    glUniform1i(u_glyphs_, atlas ? 1 : 0);
    glDrawArrays(GL_TRIANGLES, first, GLsizei(b.vertices.size()));
    first += GLint(b.vertices.size());
    ++draw_calls_;
  }
}

}  // namespace vk::gl
