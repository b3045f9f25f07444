#include "platform/render/gl/Particles.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderService.h"

namespace vk::gl {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kConeDeg = 25;  // emission spread around the emitter's forward

const char* kVertex = R"(
in vec3 a_pos;
in vec2 a_uv;
in vec4 a_color;
uniform mat4 u_view_proj;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_view_proj * vec4(a_pos, 1.0);
}
)";

// Round, soft-edged puffs whatever the texture. Most systems have none: their puffs skip the
// texture fetch, which smoke piled up before the camera pays for many times per pixel.
const char* kTexturedFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_tex;
out vec4 frag;
void main() {
  vec2 d = v_uv * 2.0 - 1.0;
  float edge = clamp(1.0 - dot(d, d), 0.0, 1.0);
  frag = texture(u_tex, v_uv) * v_color * vec4(1.0, 1.0, 1.0, edge);
}
)";

// Must fade exactly like the textured one, or puffs would change shape with their texture.
const char* kPlainFragment = R"(
in vec2 v_uv;
in vec4 v_color;
out vec4 frag;
void main() {
  vec2 d = v_uv * 2.0 - 1.0;
  frag = vec4(v_color.rgb, v_color.a * clamp(1.0 - dot(d, d), 0.0, 1.0));
}
)";

// The puff is round: an octagon around its circle (offsets in half sizes) leaves out the quad's
// corners, which blend nothing visible but cost a software rasteriser like any other pixel.
constexpr float kT = 0.41421356f;  // tan 22.5°
// The sides touch the unit circle; the area is 8·tan 22.5° ≈ 3.31 against the square's 4, about a
// sixth fewer pixels.
constexpr float kOctagon[8][2] = {{1, -kT}, {1, kT},   {kT, 1},   {-kT, 1},
                                  {-1, kT}, {-1, -kT}, {-kT, -1}, {kT, -1}};

// A private generator: particles must not move the game's seeded random sequence.
float noise01(unsigned& state) {
  // Unsigned wrap-around is the modulus. The top 24 bits fit a float exactly, so the result stays
  // below 1.
  state = state * 1664525u + 1013904223u;
  return float(state >> 8) / float(1u << 24);
}
}  // namespace

Particles::Particles(Textures& textures) : textures_(textures) {
  for (int i = 0; i < 2; ++i) {
    // Both programs bind the names in one order, so one vertex array serves both.
    programs_[i] = program(kVertex, i ? kTexturedFragment : kPlainFragment, {"a_pos", "a_uv", "a_color"});
    u_view_proj_[i] = glGetUniformLocation(programs_[i], "u_view_proj");
  }
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
  // Nine floats a vertex, 36 bytes: position at 0, uv at 12, colour at 20.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 36, nullptr);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 36, reinterpret_cast<void*>(12));
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 36, reinterpret_cast<void*>(20));
  glBindVertexArray(0);
}

Particles::~Particles() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
  for (GLuint p : programs_) glDeleteProgram(p);
}

size_t Particles::count() const {
  size_t n = 0;
  for (auto& [k, s] : systems_) n += s.live.size();
  return n;
}

void Particles::emit(const ParticleSystem& ps, System& s, int n) {
  const Transform& t = ps.transform();
  Vec3 origin = t.position(), f = t.forward(), r = t.right(), u = t.up();
  float spread = std::tan(kConeDeg * kDeg2Rad);
  for (int i = 0; i < n && int(s.live.size()) < ps.max_particles; ++i) {
    float a = noise01(seed_) * 2 * kPi, k = std::sqrt(noise01(seed_)) * spread;
    Vec3 dir = (f + r * (std::cos(a) * k) + u * (std::sin(a) * k)).normalized();
    Vec3 at = origin;
    if (ps.shape_radius > 0) {  // anywhere on the disc across the emitter's forward
      float b = noise01(seed_) * 2 * kPi, d = std::sqrt(noise01(seed_)) * ps.shape_radius;
      at = at + r * (std::cos(b) * d) + u * (std::sin(b) * d);
    }
    s.live.push_back({at, dir * ps.start_speed, 0, std::max(ps.start_lifetime, 0.01f), ps.start_size});
  }
}

void Particles::update(Engine& engine, float dt) {
  // A removed system's address may come back for a new one (the next scene's), which starts
  // without the old one's particles.
  std::erase_if(systems_, [](auto& e) { return !e.second.owner.get(); });
  for (auto& [k, s] : systems_) s.owner.reset();
  for (ParticleSystem* ps : engine.find_components<ParticleSystem>()) {
    if (!ps->is_active_and_enabled()) continue;
    System& s = systems_[ps];
    s.owner = Ref<Component>(ps);
    s.color = ps->start_color;
    s.stretch = ps->stretch;
    s.texture = textures_.white();
    if (!ps->material.empty())
      if (auto m = engine.service<RenderService>().material(ps->material.name)) {
        s.color = {s.color.r * m->color.r, s.color.g * m->color.g, s.color.b * m->color.b,
                   s.color.a * m->color.a};
        s.texture = textures_.texture(m->main_texture.name);
      }
    if (ps->is_paused()) continue;
    if (ps->is_playing() && (ps->looping || s.cycle < ps->duration)) {
      s.cycle += dt;
      if (ps->looping && ps->duration > 0) s.cycle = std::fmod(s.cycle, ps->duration);
      s.pending += ps->emission_rate * dt;
      int n = int(s.pending);
      s.pending -= float(n);
      emit(*ps, s, n);
    } else if (!ps->is_playing()) {
      s.cycle = 0;
    }
    Vec3 g{0, -kGravity * ps->gravity * dt, 0};
    for (Particle& p : s.live) {
      p.velocity += g;
      p.position += p.velocity * dt;
      p.age += dt;
    }
    std::erase_if(s.live, [](const Particle& p) { return p.age >= p.life; });
  }
  // Systems hidden or removed lose their particles.
  std::erase_if(systems_, [](auto& e) { return !e.second.owner.get(); });
}

void Particles::streak(const Particle& p, System& s, Vec3 forward, float fade) {
  // A thin quad from the particle back along its path, turned to face the camera: two triangles
  // instead of a puff's six.
  Vec3 tail = p.position - p.velocity * s.stretch;
  Vec3 side = cross(p.velocity, forward);
  float k = side.length();
  if (k < 1e-6f) side = cross(forward, Vec3{1, 0, 0}), k = std::max(side.length(), 1e-6f);
  side = side * (p.size * 0.5f / k);
  auto vertex = [&](Vec3 c, float u, float v) {
    s.vertices.insert(s.vertices.end(), {c.x, c.y, c.z, u, v, s.color.r, s.color.g, s.color.b, s.color.a * fade});
  };
  Vec3 a = tail - side, b = tail + side, c = p.position + side, d = p.position - side;
  vertex(a, 0, 0), vertex(b, 1, 0), vertex(c, 1, 1);
  vertex(a, 0, 0), vertex(c, 1, 1), vertex(d, 0, 1);
}

void Particles::puff(const Particle& p, System& s, Vec3 right, Vec3 up, float fade, const Mat4& view_proj) {
  Vec3 rx = right * (p.size * 0.5f), uy = up * (p.size * 0.5f);
  auto vertex = [&](int k) {
    const float* o = kOctagon[k];
    Vec3 c = p.position + rx * o[0] + uy * o[1];
    s.vertices.insert(s.vertices.end(), {c.x, c.y, c.z, (o[0] + 1) * 0.5f, (o[1] + 1) * 0.5f, s.color.r, s.color.g,
                                         s.color.b, s.color.a * fade});
  };
  for (int k = 1; k + 1 < 8; ++k) {
    vertex(0);
    vertex(k);
    vertex(k + 1);
  }
  // Its box on screen; a puff reaching behind the eye may cover all of it.
  Vec2 lo{1, 1}, hi{-1, -1};
  const float* m = view_proj.m;
  int behind = 0;
  for (Vec3 q : {p.position - rx - uy, p.position + rx - uy, p.position - rx + uy, p.position + rx + uy}) {
    float w = m[3] * q.x + m[7] * q.y + m[11] * q.z + m[15];
    if (w <= 1e-4f) {
      ++behind;
      continue;
    }
    Vec2 n{(m[0] * q.x + m[4] * q.y + m[8] * q.z + m[12]) / w, (m[1] * q.x + m[5] * q.y + m[9] * q.z + m[13]) / w};
    lo = {std::min(lo.x, n.x), std::min(lo.y, n.y)}, hi = {std::max(hi.x, n.x), std::max(hi.y, n.y)};
  }
  if (behind == 4) return;
  if (behind) lo = {-1, -1}, hi = {1, 1};
  lo = {std::max(lo.x, -1.0f), std::max(lo.y, -1.0f)}, hi = {std::min(hi.x, 1.0f), std::min(hi.y, 1.0f)};
  if (lo.x >= hi.x || lo.y >= hi.y) return;
  cover_.min = {std::min(cover_.min.x, lo.x), std::min(cover_.min.y, lo.y)};
  cover_.max = {std::max(cover_.max.x, hi.x), std::max(cover_.max.y, hi.y)};
  cover_.area += (hi.x - lo.x) * (hi.y - lo.y);
}

const Particles::Cover& Particles::build(const Mat4& view_proj, Vec3 right, Vec3 up) {
  cover_ = Cover{};
  Vec3 forward = cross(right, up);
  for (auto& entry : systems_) {
    System& s = entry.second;
    s.vertices.clear();
    for (const Particle& p : s.live) {
      float fade = 1 - p.age / p.life;
      if (s.stretch > 0)
        streak(p, s, forward, fade);
      else
        puff(p, s, right, up, fade, view_proj);
    }
  }
  return cover_;
}

int Particles::draw(const Mat4& view_proj, bool streaks) {
  int calls = 0, bound = -1;
  for (auto& entry : systems_) {
    const System& s = entry.second;
    if (s.vertices.empty() || (s.stretch > 0) != streaks) continue;
    int textured = s.texture != textures_.white() ? 1 : 0;
    if (textured != bound) {
      if (bound < 0) glBindVertexArray(vao_), glActiveTexture(GL_TEXTURE0);
      glUseProgram(programs_[textured]);
      glUniformMatrix4fv(u_view_proj_[textured], 1, GL_FALSE, view_proj.m);
      bound = textured;
    }
    if (textured) glBindTexture(GL_TEXTURE_2D, s.texture);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(s.vertices.size() * 4), s.vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(s.vertices.size() / 9));
    ++calls;
  }
  if (bound >= 0) glBindVertexArray(0);
  return calls;
}

}  // namespace vk::gl
