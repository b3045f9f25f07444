#include "platform/render/gl/ScenePainter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/DrawPoses.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/InstancedRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderService.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Terrain.h"

namespace vk::gl {
namespace {

constexpr int kMaxLights = 8;

// Lighting runs per vertex (the terrain and the car are finely cut, and a software rasteriser
// pays for every instruction per pixel); texture, tint and fog run per pixel.
const char* kVertex = R"(
in vec3 a_pos;
in vec3 a_normal;
in vec2 a_uv;
uniform mat4 u_model;
uniform mat4 u_normal;
uniform mat4 u_view_proj;
uniform vec4 u_uv;
uniform int u_lit;
uniform float u_gloss;
uniform vec3 u_eye;
uniform vec3 u_ambient;
uniform vec3 u_sun_dir;
uniform vec3 u_sun_color;
uniform int u_lights;
uniform vec4 u_light_pos[8];    // xyz, range
uniform vec4 u_light_color[8];  // rgb × intensity, cosine of the cone's half angle
uniform vec4 u_light_dir[8];    // xyz, 1 for a spot
out vec3 v_world;
out vec2 v_uv;
out vec3 v_light;
out vec3 v_spec;
void main() {
  vec4 w = u_model * vec4(a_pos, 1.0);
  v_world = w.xyz;
  v_uv = a_uv * u_uv.xy + u_uv.zw;
  gl_Position = u_view_proj * w;
  v_light = vec3(1.0);
  v_spec = vec3(0.0);
  if (u_lit == 1) {
    vec3 n = normalize(mat3(u_normal) * a_normal);
    float d = max(dot(n, u_sun_dir), 0.0);
    // Hemisphere ambient: the sky lights tops fully, sides and undersides less.
    vec3 light = u_ambient * (0.7 + 0.3 * n.y) + u_sun_color * d;
    vec3 h = normalize(u_sun_dir + normalize(u_eye - v_world));
    v_spec = u_sun_color * (pow(max(dot(n, h), 0.0), 4.0 + 60.0 * u_gloss) * u_gloss * 0.4 * step(0.001, d));
    for (int i = 0; i < 8; ++i) {
      if (i >= u_lights) break;
      vec3 l = u_light_pos[i].xyz - v_world;
      float dist = length(l);
      l /= max(dist, 1e-4);
      float att = clamp(1.0 - dist / u_light_pos[i].w, 0.0, 1.0);
      att *= att;
      if (u_light_dir[i].w > 0.5) {
        float cone = u_light_color[i].w;
        att *= smoothstep(cone, mix(cone, 1.0, 0.25), dot(-l, u_light_dir[i].xyz));
      }
      light += u_light_color[i].rgb * (max(dot(n, l), 0.0) * att);
    }
    v_light = light;
  }
}
)";

const char* kFragment = R"(
in vec3 v_world;
in vec2 v_uv;
in vec3 v_light;
in vec3 v_spec;
uniform sampler2D u_tex;
uniform vec4 u_color;
uniform vec3 u_eye;
uniform vec4 u_fog;             // mode (0 off, 1 linear, 2 exp, 3 exp²), start, end, density
uniform vec3 u_fog_color;
out vec4 frag;
void main() {
  vec4 base = texture(u_tex, v_uv) * u_color;
  vec3 c = base.rgb * v_light + v_spec;
  if (u_fog.x > 0.5) {
    float dist = length(u_eye - v_world);
    float f;
    if (u_fog.x < 1.5) f = clamp((u_fog.z - dist) / max(u_fog.z - u_fog.y, 1e-4), 0.0, 1.0);
    else if (u_fog.x < 2.5) f = exp(-u_fog.w * dist);
    else { float e = u_fog.w * dist; f = exp(-e * e); }
    c = mix(u_fog_color, c, f);
  }
  frag = vec4(c, base.a);
}
)";

// A triangle over the whole screen at the far plane; the fragment finds its view direction.
const char* kSkyVertex = R"(
out vec2 v_ndc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  v_ndc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(
in vec2 v_ndc;
uniform mat4 u_inverse_view_proj;
uniform vec3 u_eye;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
out vec4 frag;
void main() {
  vec4 w = u_inverse_view_proj * vec4(v_ndc, 1.0, 1.0);
  vec3 dir = normalize(w.xyz / w.w - u_eye);
  float t = sqrt(clamp(dir.y, 0.0, 1.0));
  frag = vec4(mix(u_horizon, u_zenith, t), 1.0);
}
)";

// Perspective for a view along +z (the engine's forward), right-handed screen axes kept.
Mat4 perspective(float fov_deg, float aspect, float n, float f) {
  Mat4 p;
  float k = 1 / std::tan(fov_deg * 0.5f * kDeg2Rad);
  std::fill(std::begin(p.m), std::end(p.m), 0.0f);
  p.m[0] = k / aspect;
  p.m[5] = k;
  p.m[10] = (f + n) / (f - n);
  p.m[11] = 1;
  p.m[14] = -2 * f * n / (f - n);
  return p;
}

Mat4 inverse(const Mat4& a) {
  // General 4×4 inverse (cofactors); only the sky needs it, once per camera.
  const float* m = a.m;
  Mat4 r;
  float* inv = r.m;
  inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
           m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
  inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
           m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
  inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
           m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
  inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
            m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
  inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
           m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
  inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
           m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
  inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
           m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
  inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
            m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
  inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
           m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
  inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
           m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
  inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
            m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
  inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
            m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
  inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
           m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
  inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
           m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
  inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
            m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
  inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
            m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
  float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
  float k = std::fabs(det) > 1e-20f ? 1 / det : 0;
  for (float& v : r.m) v *= k;
  return r;
}

// The inverse transpose of the model's 3×3 part, which keeps normals upright under stretching:
// its columns are the cross products of the model's columns (over the determinant's sign).
Mat4 normal_matrix(const Mat4& m) {
  Vec3 c0{m.m[0], m.m[1], m.m[2]}, c1{m.m[4], m.m[5], m.m[6]}, c2{m.m[8], m.m[9], m.m[10]};
  Vec3 a = cross(c1, c2), b = cross(c2, c0), c = cross(c0, c1);
  float s = dot(c0, a) < 0 ? -1.0f : 1.0f;
  Mat4 n;
  n.m[0] = a.x * s, n.m[1] = a.y * s, n.m[2] = a.z * s;
  n.m[4] = b.x * s, n.m[5] = b.y * s, n.m[6] = b.z * s;
  n.m[8] = c.x * s, n.m[9] = c.y * s, n.m[10] = c.z * s;
  return n;
}

Vec3 rgb(Color c, float k = 1) { return {c.r * k, c.g * k, c.b * k}; }

// The coarsest level of a chunk whose miss stays within the terrain's pixel error at the chunk's
// distance. Ground within the detail distance keeps every sample (lamps light it per vertex);
// ground beyond the base-map distance takes the coarsest.
const TerrainChunk::Level& level_for(const TerrainChunk& c, const Terrain& t, float distance, float scale,
                                     float pixels_at_one_metre) {
  if (distance < t.detail_distance) return c.levels.front();
  if (distance >= t.basemap_distance) return c.levels.back();
  float allowed = std::max(t.pixel_error, 0.0f) * distance / (pixels_at_one_metre * scale);
  const TerrainChunk::Level* best = &c.levels.front();
  for (const auto& l : c.levels) {
    if (l.error > allowed) break;
    best = &l;
  }
  return *best;
}

}  // namespace

ScenePainter::ScenePainter(Engine& engine, Textures& textures)
    : engine_(engine), textures_(textures), particles_(textures) {
  program_ = program(kVertex, kFragment, {"a_pos", "a_normal", "a_uv"});
  auto at = [&](const char* n) { return glGetUniformLocation(program_, n); };
  u_ = {at("u_model"),     at("u_normal"),    at("u_view_proj"), at("u_uv"),        at("u_tex"),
        at("u_color"),     at("u_lit"),       at("u_gloss"),     at("u_eye"),       at("u_ambient"),
        at("u_sun_dir"),   at("u_sun_color"), at("u_lights"),    at("u_light_pos"), at("u_light_color"),
        at("u_light_dir"), at("u_fog"),       at("u_fog_color")};
  sky_program_ = program(kSkyVertex, kSkyFragment, {});
  auto sk = [&](const char* n) { return glGetUniformLocation(sky_program_, n); };
  s_ = {sk("u_inverse_view_proj"), sk("u_eye"), sk("u_zenith"), sk("u_horizon")};
  glGenVertexArrays(1, &empty_vao_);
  quad_.upload(*Mesh::primitive("quad"));
}

ScenePainter::~ScenePainter() {
  glDeleteVertexArrays(1, &empty_vao_);
  glDeleteProgram(program_);
  glDeleteProgram(sky_program_);
}

bool ScenePainter::draw(int width, int height, float dt) {
  draw_calls_ = 0;
  if (++frames_ % 120 == 0) meshes_.sweep();
  particles_.update(engine_, dt);
  cameras_.clear();
  if (auto* rs = engine_.find_service<RenderService>())
    for (Camera* c : rs->cameras())
      if (c->is_active_and_enabled()) cameras_.push_back(c);
  std::stable_sort(cameras_.begin(), cameras_.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  if (cameras_.empty()) return false;
  glViewport(0, 0, width, height);
  for (size_t i = 0; i < cameras_.size(); ++i) draw_camera(*cameras_[i], width, height, i == 0);
  return true;
}

void ScenePainter::draw_camera(const Camera& cam, int width, int height, bool first) {
  const Transform& t = cam.transform();
  float aspect = height > 0 ? float(width) / float(height) : 1;
  float near_clip = std::max(cam.near_clip, 0.01f), far_clip = std::max(cam.far_clip, near_clip + 0.01f);
  Mat4 view = Mat4::trs(t.position(), t.rotation(), Vec3::one()).affine_inverse();
  View v{perspective(cam.fov, aspect, near_clip, far_clip) * view, t.position(),
         Frustum::perspective(t.position(), t.rotation(), cam.fov, aspect, near_clip, far_clip), far_clip,
         float(height) / (2 * std::tan(cam.fov * 0.5f * kDeg2Rad))};

  RenderSettings& look = engine_.service<RenderSettings>();
  std::shared_ptr<Material> sky_material =
      look.skybox.empty() ? nullptr : engine_.service<RenderService>().material(look.skybox.name);
  glDepthMask(GL_TRUE);
  switch (cam.clear_flags) {
    case ClearFlags::Skybox:
    case ClearFlags::SolidColor:
      glClearColor(cam.background.r, cam.background.g, cam.background.b, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case ClearFlags::Depth:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case ClearFlags::Nothing:
      if (first) glClear(GL_DEPTH_BUFFER_BIT);
      break;
  }

  opaque_.clear();
  blended_.clear();
  collect(cam, v, opaque_, blended_);
  // Near first, so the depth test turns away hidden pixels before they are shaded.
  std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) { return a.depth < b.depth; });
  bound_ = Bound{};
  glUseProgram(program_);
  glUniformMatrix4fv(u_.view_proj, 1, GL_FALSE, v.view_proj.m);
  glUniform3f(u_.eye, v.eye.x, v.eye.y, v.eye.z);
  glUniform1i(u_.tex, 0);
  set_lights(v);
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  // A face is front when its vertices run clockwise on screen: the engine's +z looks into it.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  for (const Item& it : opaque_) draw_item(it);
  // The sky after the ground: it lies at the far plane, so only the pixels nothing covers shade it.
  if (cam.clear_flags == ClearFlags::Skybox && sky_material) {
    sky(v, cam, inverse(v.view_proj));
    glUseProgram(program_);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
  }

  std::stable_sort(blended_.begin(), blended_.end(), [](const Item& a, const Item& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
  });
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  for (const Item& it : blended_) draw_item(it);
  Vec3 right = t.right(), up = t.up();
  draw_calls_ += particles_.draw(v.view_proj, right, up);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
}

void ScenePainter::sky(const View& v, const Camera&, const Mat4& inverse_view_proj) {
  const Material& m =
      *engine_.service<RenderService>().material(engine_.service<RenderSettings>().skybox.name);
  const SceneLook& look = engine_.service<RenderSettings>();
  Vec3 zenith = rgb(m.color);
  // The horizon pales; under fog it takes the fog's colour, so far ground and sky meet.
  Vec3 horizon = look.fog ? rgb(look.fog_color) : lerp(zenith, Vec3::one(), 0.45f);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glUseProgram(sky_program_);
  glUniformMatrix4fv(s_.inverse_view_proj, 1, GL_FALSE, inverse_view_proj.m);
  glUniform3f(s_.eye, v.eye.x, v.eye.y, v.eye.z);
  glUniform3f(s_.zenith, zenith.x, zenith.y, zenith.z);
  glUniform3f(s_.horizon, horizon.x, horizon.y, horizon.z);
  glBindVertexArray(empty_vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  ++draw_calls_;
  bound_ = Bound{};
}

void ScenePainter::set_lights(const View& v) {
  const RenderSettings& look = engine_.service<RenderSettings>();
  Vec3 ambient = rgb(look.ambient_color, look.ambient_intensity);
  glUniform3f(u_.ambient, ambient.x, ambient.y, ambient.z);
  bool sun = false;
  struct Lamp {
    float distance;
    const Light* light;
  };
  std::vector<Lamp> lamps;
  for (Light* l : engine_.find_components<Light>()) {
    if (!l->is_active_and_enabled() || l->intensity <= 0) continue;
    if (l->type == LightType::Directional) {
      if (sun) continue;  // one sun; the first shown wins
      sun = true;
      Vec3 d = -l->transform().forward();
      Vec3 c = rgb(l->color, l->intensity);
      glUniform3f(u_.sun_dir, d.x, d.y, d.z);
      glUniform3f(u_.sun_color, c.x, c.y, c.z);
    } else {
      float d = distance(l->transform().position(), v.eye) - l->range;
      if (d < v.far_clip) lamps.push_back({d, l});
    }
  }
  if (!sun) {
    glUniform3f(u_.sun_dir, 0, 1, 0);
    glUniform3f(u_.sun_color, 0, 0, 0);
  }
  std::sort(lamps.begin(), lamps.end(), [](const Lamp& a, const Lamp& b) { return a.distance < b.distance; });
  float pos[kMaxLights * 4] = {}, col[kMaxLights * 4] = {}, dir[kMaxLights * 4] = {};
  int n = std::min(int(lamps.size()), kMaxLights);
  for (int i = 0; i < n; ++i) {
    const Light& l = *lamps[size_t(i)].light;
    Vec3 p = l.transform().position(), f = l.transform().forward();
    Vec3 c = rgb(l.color, l.intensity);
    bool spot = l.type == LightType::Spot;
    float cone = spot ? std::cos(std::clamp(l.spot_angle, 1.0f, 179.0f) * 0.5f * kDeg2Rad) : -1;
    float* P = pos + i * 4;
    float* C = col + i * 4;
    float* D = dir + i * 4;
    P[0] = p.x, P[1] = p.y, P[2] = p.z, P[3] = std::max(l.range, 0.01f);
    C[0] = c.x, C[1] = c.y, C[2] = c.z, C[3] = cone;
    D[0] = f.x, D[1] = f.y, D[2] = f.z, D[3] = spot ? 1.0f : 0.0f;
  }
  glUniform1i(u_.lights, n);
  glUniform4fv(u_.light_pos, kMaxLights, pos);
  glUniform4fv(u_.light_color, kMaxLights, col);
  glUniform4fv(u_.light_dir, kMaxLights, dir);
  float mode = !look.fog ? 0.0f : 1.0f + float(int(look.fog_mode));
  glUniform4f(u_.fog, mode, look.fog_start, look.fog_end, look.fog_density);
  glUniform3f(u_.fog_color, look.fog_color.r, look.fog_color.g, look.fog_color.b);
}

void ScenePainter::collect(const Camera& cam, const View& v, std::vector<Item>& opaque,
                           std::vector<Item>& blended) {
  RenderService& rs = engine_.service<RenderService>();
  const DrawPoses* poses = engine_.find_service<DrawPoses>();  // bodies drawn between steps
  for (Renderer* r : rs.renderers()) {
    if (!r->enabled() || !cam.draws_layer(r->game_object().layer)) continue;
    std::optional<Sphere> b = r->world_bounds();
    if (!b || !v.frustum.sees(*b) || !r->within_draw_distance(*b, v.eye)) continue;
    float depth = (b->center - v.eye).sqr_length();
    if (auto* mr = dynamic_cast<MeshRenderer*>(r)) {
      const Material* m = mr->shared_material();
      const GpuMesh* g = m ? meshes_.mesh(*mr, rs.mesh(mr->mesh)) : nullptr;
      if (g) add_mesh(g, poses ? poses->world(mr->transform()) : mr->transform().local_to_world(), *m, depth,
                      opaque, blended);
    } else if (auto* ir = dynamic_cast<InstancedRenderer*>(r)) {
      // Each copy the view sees as an item of its own, until copies are drawn instanced.
      const Material* m = ir->shared_material();
      const GpuMesh* g = m && ir->mesh_data() ? meshes_.shared(*ir->mesh_data()) : nullptr;
      if (!g) continue;
      ir->visible_instances(v.frustum, v.eye, copies_);
      const std::vector<Mat4>& placed = ir->instances();
      for (int i : copies_) {
        const Mat4& model = placed[size_t(i)];
        add_mesh(g, model, *m, (model.translation() - v.eye).sqr_length(), opaque, blended);
      }
    } else if (auto* sr = dynamic_cast<SpriteRenderer*>(r)) {
      if (sr->color.a <= 0) continue;
      const Transform& t = sr->transform();
      Quat rot = sr->billboard ? cam.transform().rotation() : t.rotation();
      Vec3 s = t.lossy_scale();
      Item it{&quad_, Mat4::trs(t.position(), rot, {s.x * sr->size.x, s.y * sr->size.y, 1}), nullptr,
              sr->color, textures_.sprite(sr->sprite.name)};
      it.uv_scale = {sr->flip_x ? -1.0f : 1.0f, sr->flip_y ? -1.0f : 1.0f};
      it.uv_offset = {sr->flip_x ? 1.0f : 0.0f, sr->flip_y ? 1.0f : 0.0f};
      it.depth = depth;
      it.order = sr->sorting_order;
      it.lit = false;
      blended.push_back(it);
    }
  }
  for (Terrain* t : engine_.find_components<Terrain>()) {
    if (!t->is_active_and_enabled() || !cam.draws_layer(t->game_object().layer)) continue;
    std::shared_ptr<Material> m = t->material.empty() ? nullptr : rs.material(t->material.name);
    static const Material kGround{.color = {0.35f, 0.5f, 0.3f, 1}};
    const Material* mat = m ? m.get() : &kGround;
    const Mat4& model = t->transform().local_to_world();
    for (const auto& chunk : meshes_.terrain(*t)) {
      Sphere b = transformed(chunk->mesh.bounds, model);
      // Chunks wholly beyond the far plane or outside the view are skipped.
      if (!v.frustum.sees(b)) continue;
      float scale = chunk->mesh.bounds.radius > 0 ? b.radius / chunk->mesh.bounds.radius : 1;
      float near_side = std::max(distance(b.center, v.eye) - b.radius, 0.0f);
      const TerrainChunk::Level& level = level_for(*chunk, *t, near_side, scale, v.pixels_at_one_metre);
      Item it{&chunk->mesh,         model, mat, mat->color, 0, mat->texture_scale, mat->texture_offset,
              near_side * near_side};
      it.first = level.first;
      it.count = level.count;
      opaque.push_back(it);
    }
  }
}

void ScenePainter::add_mesh(const GpuMesh* g, const Mat4& model, const Material& m, float depth,
                            std::vector<Item>& opaque, std::vector<Item>& blended) {
  Item it{g, model, &m, m.color, 0, m.texture_scale, m.texture_offset, depth};
  it.lit = m.shader == "standard" || m.shader == "transparent";
  if (m.shader != "transparent")
    opaque.push_back(it);
  else if (m.color.a > 0)
    blended.push_back(it);
}

void ScenePainter::draw_item(const Item& it) {
  glUniformMatrix4fv(u_.model, 1, GL_FALSE, it.model.m);
  Mat4 n = normal_matrix(it.model);
  glUniformMatrix4fv(u_.normal, 1, GL_FALSE, n.m);
  Bound& b = bound_;
  if (it.uv_scale != b.uv_scale || it.uv_offset != b.uv_offset) {
    glUniform4f(u_.uv, it.uv_scale.x, it.uv_scale.y, it.uv_offset.x, it.uv_offset.y);
    b.uv_scale = it.uv_scale, b.uv_offset = it.uv_offset;
  }
  if (it.color != b.color) {
    glUniform4f(u_.color, it.color.r, it.color.g, it.color.b, it.color.a);
    b.color = it.color;
  }
  if (int lit = it.lit ? 1 : 0; lit != b.lit) {
    glUniform1i(u_.lit, lit);
    b.lit = lit;
  }
  if (float gloss = it.material ? it.material->glossiness : 0; gloss != b.gloss) {
    glUniform1f(u_.gloss, gloss);
    b.gloss = gloss;
  }
  GLuint tex = it.material ? textures_.texture(it.material->main_texture.name) : it.texture;
  if (!tex) tex = textures_.white();
  if (tex != b.texture) {
    glBindTexture(GL_TEXTURE_2D, tex);
    b.texture = tex;
  }
  it.mesh->draw(it.first, it.count);
  ++draw_calls_;
}

}  // namespace vk::gl
