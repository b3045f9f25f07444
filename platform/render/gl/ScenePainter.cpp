#include "platform/render/gl/ScenePainter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/DrawPoses.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/InstancedRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Quality.h"
#include "platform/render/RenderService.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Terrain.h"

namespace vk::gl {
namespace {

constexpr int kMaxLights = 8;
// The least box of piled-up puffs (in normalised device units, 4 the whole view) worth the
// half-size layer's two extra passes.
constexpr float kHalfLayerBox = 0.1f;
// Casters narrower than this many shadow texels in radius (lamps, hubcaps, rims) leave no shadow
// of their own worth the vertex work: what they would cast lies inside their neighbours' shadow
// or is a speck at the picture's resolution.
constexpr float kLeastCasterTexels = 2.5f;
// How far below the eye the ground a shadow falls on may lie, for casters floating over it.
constexpr float kGroundBelowEye = 15;

// The sun's light and highlight run per vertex (the terrain and the car are finely cut, and a
// software rasteriser pays for every instruction per pixel); its shadow, the lamps, texture,
// emission and fog run per pixel. A software rasteriser also runs both sides of every branch,
// so each feature is a variant compiled in or out (ScenePainter::Feature): INSTANCED takes the
// model matrix from per-copy attributes, LIT shades under the sun and the ambient light, TEXTURED
// samples the main texture, SHADOW reads the sun's shadow picture, LAMPS adds the point and spot
// lamps near the item, FOG mixes in the fog (linear, or FOG_EXP, FOG_EXP2), SPLAT blends a second
// ground layer in by the material's mask.
const char* kVertex = R"(
in vec3 a_pos;
in vec3 a_normal;
in vec2 a_uv;
#ifdef INSTANCED
in mat4 a_model;
#define MODEL a_model
#define NORMAL_MATRIX mat3(a_model)
#else
uniform mat4 u_model;
uniform mat4 u_normal;
#define MODEL u_model
#define NORMAL_MATRIX mat3(u_normal)
#endif
uniform mat4 u_view_proj;
uniform vec4 u_uv;
uniform float u_gloss;
uniform vec3 u_eye;
uniform vec3 u_ambient;
uniform vec3 u_sun_dir;
uniform vec3 u_sun_color;
uniform mat4 u_shadow;       // world → shadow texture and depth
uniform vec4 u_shadow_info;  // metres per texel, reach
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec3 v_ambient;
out vec3 v_sun;
out vec3 v_spec;
out vec3 v_shadow;
#ifdef SPLAT
uniform sampler2D u_splat_mask;  // rgb tint (0.5 keeps), alpha the second layer's share
out vec4 v_splat;                // read per vertex: the ground's vertices lie about a mask texel apart
#endif
void main() {
  vec4 w = MODEL * vec4(a_pos, 1.0);
  v_world = w.xyz;
  v_uv = a_uv * u_uv.xy + u_uv.zw;
#ifdef SPLAT
  v_splat = textureLod(u_splat_mask, a_uv, 0.0);
#endif
  gl_Position = u_view_proj * w;
#ifdef LIT
  vec3 n = normalize(NORMAL_MATRIX * a_normal);
  v_normal = n;
  float d = max(dot(n, u_sun_dir), 0.0);
  // Hemisphere ambient: the sky lights tops fully, sides and undersides less.
  v_ambient = u_ambient * (0.7 + 0.3 * n.y);
  v_sun = u_sun_color * d;
  vec3 h = normalize(u_sun_dir + normalize(u_eye - v_world));
  v_spec = u_sun_color * (pow(max(dot(n, h), 0.0), 4.0 + 60.0 * u_gloss) * u_gloss * 0.4 * step(0.001, d));
  // Where the point lies in the shadow picture, pushed out along the normal by a texel and a half
  // so a face does not shadow itself; linear in the position, so it interpolates exactly.
  v_shadow = (u_shadow * vec4(w.xyz + n * (1.5 * u_shadow_info.x), 1.0)).xyz;
#else
  v_shadow = vec3(0.0);
  v_normal = vec3(0.0, 1.0, 0.0);
  v_ambient = vec3(1.0);
  v_sun = vec3(0.0);
  v_spec = vec3(0.0);
#endif
}
)";

const char* kFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec3 v_ambient;
in vec3 v_sun;
in vec3 v_spec;
in vec3 v_shadow;
uniform sampler2D u_tex;
#ifdef SPLAT
in vec4 v_splat;
uniform sampler2D u_splat;  // the second layer, tiled as the main texture
#endif
uniform sampler2DShadow u_shadow_tex;
uniform vec4 u_shadow_info;     // metres per texel, reach
uniform vec4 u_color;
uniform vec3 u_emission;
uniform vec3 u_eye;
uniform int u_lights;
uniform vec4 u_light_pos[8];    // xyz, range
uniform vec4 u_light_color[8];  // rgb × intensity, cosine of the cone's half angle
uniform vec4 u_light_dir[8];    // xyz, 1 for a spot
uniform vec4 u_fog;             // -, start, end (linear), density (FOG_EXP, FOG_EXP2)
uniform vec3 u_fog_color;
out vec4 frag;

#ifdef SHADOW
// 1 in the sun, 0 in shadow; it fades to 1 over the last 30 % of the shadow's reach.
float sunlit() {
  float reach = u_shadow_info.y;
  float fade = clamp((length(u_eye.xz - v_world.xz) - 0.7 * reach) / (0.3 * reach), 0.0, 1.0);
  vec2 inside = step(vec2(0.0), v_shadow.xy) * step(v_shadow.xy, vec2(1.0));
  return mix(1.0, texture(u_shadow_tex, vec3(v_shadow.xy, v_shadow.z - 0.0002)), inside.x * inside.y * (1.0 - fade));
}
#endif

#ifdef LAMPS
vec3 lamps(vec3 n) {
  vec3 sum = vec3(0.0);
  for (int i = 0; i < u_lights; ++i) {
    vec3 l = u_light_pos[i].xyz - v_world;
    float dist = length(l);
    l /= max(dist, 1e-4);
    float att = clamp(1.0 - dist / u_light_pos[i].w, 0.0, 1.0);
    att *= att;
    float cone = u_light_color[i].w;
    att *= mix(1.0, smoothstep(cone, mix(cone, 1.0, 0.25), dot(-l, u_light_dir[i].xyz)), u_light_dir[i].w);
    // Wrapped diffuse: a lamp low over the road meets it at a grazing angle, and would barely light it.
    sum += u_light_color[i].rgb * (max((dot(n, l) + 0.35) / 1.35, 0.0) * att);
  }
  return sum;
}

// Lamp light rolls off towards white above a knee instead of clipping, so a headlight's pool
// on snow keeps its falloff; darker ground (asphalt, grass) stays under the knee, unchanged.
vec3 lamp_lit(vec3 c, vec3 added) {
  vec3 over = max(c + added - 0.65, 0.0);
  return max(c, min(c + added, 0.65 + over / (1.0 + over / 0.35)));
}
#endif

void main() {
#if defined(SPLAT)
  vec4 base = mix(texture(u_tex, v_uv), texture(u_splat, v_uv), v_splat.a) * vec4(v_splat.rgb * 2.0, 1.0) * u_color;
#elif defined(TEXTURED)
  vec4 base = texture(u_tex, v_uv) * u_color;
#else
  vec4 base = u_color;
#endif
  vec3 c = base.rgb;
#ifdef LIT
  float sun = 1.0;
#ifdef SHADOW
  sun = sunlit();  // faces away from the sun take none of its light or highlight whatever it says
#endif
  c = base.rgb * (v_ambient + v_sun * sun) + v_spec * sun;
#ifdef LAMPS
  c = lamp_lit(c, base.rgb * lamps(normalize(v_normal)));
#endif
#endif
  c += u_emission;
#ifdef FOG
  float dist = length(u_eye - v_world);
#if defined(FOG_EXP)
  float f = exp(-u_fog.w * dist);
#elif defined(FOG_EXP2)
  float e = u_fog.w * dist;
  float f = exp(-e * e);
#else
  float f = clamp((u_fog.z - dist) / max(u_fog.z - u_fog.y, 1e-4), 0.0, 1.0);
#endif
  c = mix(u_fog_color, c, f);
#endif
  frag = vec4(c, base.a);
}
)";

// The casters' depth as the sun sees them.
const char* kDepthVertex = R"(
in vec3 a_pos;
#ifdef INSTANCED
in mat4 a_model;
#define MODEL a_model
#else
uniform mat4 u_model;
#define MODEL u_model
#endif
uniform mat4 u_shadow;
void main() {
  vec4 s = u_shadow * (MODEL * vec4(a_pos, 1.0));
  gl_Position = vec4(s.xyz * 2.0 - 1.0, 1.0);
}
)";

const char* kDepthFragment = R"(
out vec4 frag;
void main() { frag = vec4(1.0); }
)";

// A triangle over the whole screen at the far plane, with the view ray to it: every far-plane
// point has the same homogeneous w, so the ray is linear across the screen and interpolates exactly.
const char* kSkyVertex = R"(
uniform mat4 u_inverse_view_proj;
uniform vec3 u_eye;
out vec3 v_ray;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 w = u_inverse_view_proj * vec4(p, 1.0, 1.0);
  v_ray = w.xyz / w.w - u_eye;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The sky's gradient, the sun's disc and glow, and (CLOUDS) value-noise clouds drifting with time.
const char* kSkyFragment = R"(
in vec3 v_ray;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_sun_dir;
uniform vec3 u_sun_color;
uniform vec4 u_clouds;  // cover 0..1, time in seconds
uniform vec3 u_cloud_color;
out vec4 frag;
// A hash without sin(), which a software rasteriser computes by a long polynomial.
float hash(vec2 p) {
  vec3 q = fract(p.xyx * 0.1031);
  q += dot(q, q.yzx + 33.33);
  return fract((q.x + q.y) * q.z);
}
float noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), f.x), mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0)), f.x), f.y);
}
void main() {
  vec3 dir = normalize(v_ray);
  float t = sqrt(clamp(dir.y, 0.0, 1.0));
  vec3 c = mix(u_horizon, u_zenith, t);
  // Powers by squaring: a software rasteriser's pow() is a log and an exp, each a long polynomial.
  float s = max(dot(dir, u_sun_dir), 0.0);
  float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8, s32 = s16 * s16, s64 = s32 * s32;
  c += u_sun_color * (s8 * 0.12 + s64 * s64 * s64 * s8 * 0.5);
  c = mix(c, vec3(1.0, 0.97, 0.9) * max(u_sun_color, vec3(0.6)), smoothstep(0.9993, 0.9996, s) * step(0.01, u_sun_color.r));
#ifdef CLOUDS
  // Below the horizon the cover is nothing (the last smoothstep); the max keeps p finite there.
  vec2 p = dir.xz / (max(dir.y, 0.0) + 0.08) * 1.2 + vec2(u_clouds.y * 0.012, u_clouds.y * 0.005);
  float n = noise(p) * 0.62 + noise(p * 2.7 + 3.1) * 0.38;
  float cover = smoothstep(1.0 - u_clouds.x, 1.15 - u_clouds.x * 0.85, n) * smoothstep(0.0, 0.18, dir.y);
  c = mix(c, u_cloud_color * (0.85 + 0.15 * n), cover * 0.92);
#endif
  frag = vec4(c, 1.0);
}
)";

// Perspective for a view along +z (the engine's forward), right-handed screen axes kept.
Mat4 perspective(float fov_deg, float aspect, float n, float f) {
  Mat4 p;
  // The field of view is vertical; 90 degrees gives k = 1, and the aspect narrows x only.
  float k = 1 / std::tan(fov_deg * 0.5f * kDeg2Rad);
  std::fill(std::begin(p.m), std::end(p.m), 0.0f);
  p.m[0] = k / aspect;
  p.m[5] = k;
  // Together with m[14], and w taking the view's z through m[11], this maps z = n to depth -1 and
  // z = f to 1. The planes must differ, which draw_camera ensures.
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
  // A matrix that is all but singular yields all zeros instead of infinities.
  float k = std::fabs(det) > 1e-20f ? 1 / det : 0;
  for (float& v : r.m) v *= k;
  return r;
}

// The inverse transpose of the model's 3×3 part, which keeps normals upright under stretching:
// its columns are the cross products of the model's columns (over the determinant's sign).
Mat4 normal_matrix(const Mat4& m) {
  Vec3 c0{m.m[0], m.m[1], m.m[2]}, c1{m.m[4], m.m[5], m.m[6]}, c2{m.m[8], m.m[9], m.m[10]};
  Vec3 a = cross(c1, c2), b = cross(c2, c0), c = cross(c0, c1);
  // dot(c0, a) is the determinant, negative for a mirrored model, whose normals would otherwise
  // point inwards. The size of the determinant is left out because the shader normalises. A
  // stretch of (2, 1, 1) gives the diagonal (1, 2, 2), in the same proportion as the true (0.5, 1,
  // 1).
  float s = dot(c0, a) < 0 ? -1.0f : 1.0f;
  Mat4 n;
  n.m[0] = a.x * s, n.m[1] = a.y * s, n.m[2] = a.z * s;
  n.m[4] = b.x * s, n.m[5] = b.y * s, n.m[6] = b.z * s;
  n.m[8] = c.x * s, n.m[9] = c.y * s, n.m[10] = c.z * s;
  return n;
}

// Alpha is dropped, and with an intensity above 1 the result may exceed 1.
Vec3 rgb(Color c, float k = 1) { return {c.r * k, c.g * k, c.b * k}; }

// The coarsest level of a chunk whose miss stays within the terrain's pixel error at the chunk's
// distance. Ground within the detail distance keeps every sample (lamps light it per vertex);
// ground beyond the base-map distance takes the coarsest.
const TerrainChunk::Level& level_for(const TerrainChunk& c, const Terrain& t, float distance, float scale,
                                     float pixels_at_one_metre) {
  // This test comes first, so near ground stays fine even if the base-map distance is the smaller.
  // Both early returns need at least one level.
  if (distance < t.detail_distance) return c.levels.front();
  if (distance >= t.basemap_distance) return c.levels.back();
  // Turns the error in pixels into metres at this distance, then into the chunk's own unscaled
  // units. An error of 5 pixels at 200 m, with 1000 pixels to a metre at 1 m, allows 1 m; a chunk
  // scaled by 2 is allowed 0.5.
  float allowed = std::max(t.pixel_error, 0.0f) * distance / (pixels_at_one_metre * scale);
  const TerrainChunk::Level* best = &c.levels.front();
  for (const auto& l : c.levels) {
    // Stopping here relies on the levels being ordered by growing error. If even the first exceeds
    // the limit, it is still the one used.
    if (l.error > allowed) break;
    best = &l;
  }
  return *best;
}

// Shadow reach and picture size by quality level; level 0 draws no shadows.
struct ShadowQuality {
  int size;
  float reach;
};
constexpr ShadowQuality kShadowQuality[Quality::kLevels] = {{0, 0}, {512, 30}, {1024, 50}};

std::string defined(const char* body, bool instanced) {
  return std::string(instanced ? "#define INSTANCED\n" : "") + body;
}

// The #defines that switch a variant's features on.
std::string defines(unsigned features) {
  static const char* const kNames[] = {"INSTANCED", "LIT", "TEXTURED", "SHADOW", "LAMPS",
                                       "FOG",       "FOG_EXP", "FOG_EXP2", "SPLAT"};
  std::string d;
  for (unsigned i = 0; i < std::size(kNames); ++i)
    if (features & (1u << i)) d += std::string("#define ") + kNames[i] + "\n";
  return d;
}

}  // namespace

ScenePainter::LitProgram::LitProgram(unsigned features) {
  std::string vs = defines(features) + kVertex, fs = defines(features) + kFragment;
  id = program(vs.c_str(), fs.c_str(), {"a_pos", "a_normal", "a_uv", "a_model"});
  auto at = [&](const char* n) { return glGetUniformLocation(id, n); };
  model = at("u_model"), normal = at("u_normal"), view_proj = at("u_view_proj"), uv = at("u_uv");
  tex = at("u_tex"), shadow_tex = at("u_shadow_tex"), shadow = at("u_shadow"), shadow_info = at("u_shadow_info");
  splat = at("u_splat"), splat_mask = at("u_splat_mask");
  color = at("u_color"), emission = at("u_emission"), gloss = at("u_gloss");
  eye = at("u_eye"), ambient = at("u_ambient"), sun_dir = at("u_sun_dir"), sun_color = at("u_sun_color");
  lights = at("u_lights"), light_pos = at("u_light_pos"), light_color = at("u_light_color");
  light_dir = at("u_light_dir"), fog = at("u_fog"), fog_color = at("u_fog_color");
}

ScenePainter::DepthProgram::DepthProgram(bool instanced) {
  std::string vs = defined(kDepthVertex, instanced);
  id = program(vs.c_str(), kDepthFragment, {"a_pos", "a_normal", "a_uv", "a_model"});
  model = glGetUniformLocation(id, "u_model");
  shadow = glGetUniformLocation(id, "u_shadow");
}

ScenePainter::ScenePainter(Engine& engine, Textures& textures, WorldText& texts)
    : engine_(engine), textures_(textures), texts_(texts), particles_(textures), depth_{DepthProgram(false), DepthProgram(true)} {
  for (int clouds = 0; clouds < 2; ++clouds) {
    SkyProgram& s = sky_[clouds];
    std::string fs = std::string(clouds ? "#define CLOUDS\n" : "") + kSkyFragment;
    s.id = program(kSkyVertex, fs.c_str(), {});
    auto at = [&](const char* n) { return glGetUniformLocation(s.id, n); };
    s.inverse_view_proj = at("u_inverse_view_proj"), s.eye = at("u_eye"), s.zenith = at("u_zenith");
    s.horizon = at("u_horizon"), s.sun_dir = at("u_sun_dir"), s.sun_color = at("u_sun_color");
    s.clouds = at("u_clouds"), s.cloud_color = at("u_cloud_color");
  }
  glGenVertexArrays(1, &empty_vao_);
  quad_.upload(*Mesh::primitive("quad"));
}

ScenePainter::~ScenePainter() {
  glDeleteVertexArrays(1, &empty_vao_);
  if (instance_vbo_) glDeleteBuffers(1, &instance_vbo_);
  for (auto& [features, p] : lit_) glDeleteProgram(p->id);
  for (auto& p : depth_) glDeleteProgram(p.id);
  for (const SkyProgram& s : sky_) glDeleteProgram(s.id);
}

bool ScenePainter::draw(int width, int height, float dt) {
  draw_calls_ = 0;
  time_ += dt;
  if (++frames_ % 120 == 0) meshes_.sweep();
  particles_.update(engine_, dt);
  cameras_.clear();
  if (auto* rs = engine_.find_service<RenderService>())
    for (Camera* c : rs->cameras())
      if (c->is_active_and_enabled()) cameras_.push_back(c);
  std::stable_sort(cameras_.begin(), cameras_.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  if (cameras_.empty()) return false;
  const Quality& q = engine_.service<Quality>();
  textures_.set_anisotropic(q.anisotropic);
  textures_.set_trilinear(q.level() >= 2);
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
  find_lights(v);
  // The sun's shadow picture first: it binds a target of its own and gives the view's back.
  shadow_on_ = false;
  const ShadowQuality& sq = kShadowQuality[engine_.service<Quality>().level()];
  if (sun_ && sun_->shadows && sq.size > 0) {
    Vec3 ahead = Vec3{t.forward().x, 0, t.forward().z};
    Vec3 centre = v.eye + (ahead.sqr_length() > 1e-6f ? ahead.normalized() * (sq.reach * 0.4f) : Vec3{});
    shadows_.begin(sun_dir_, centre, sq.reach, sq.size);
    draw_casters(v, centre, sq.reach);
    shadows_.end();
    shadow_on_ = true;
  }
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
  batches_.clear();
  instance_matrices_.clear();
  collect(cam, v, opaque_, blended_);
  // Near first, so the depth test turns away hidden pixels before they are shaded; the ground
  // after everything else opaque (scattered copies too), so the roads and whatever stands on it
  // hide it rather than paint over it.
  std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
    return a.ground != b.ground ? b.ground : a.depth < b.depth;
  });
  view_ = &v;
  ++view_serial_;
  fog_features_ = !look.fog                                   ? 0u
                  : look.fog_mode == FogMode::Exponential        ? kFog | kFogExp
                  : look.fog_mode == FogMode::ExponentialSquared ? kFog | kFogExp2
                                                                 : kFog;
  current_ = nullptr;
  bound_texture_ = 0;
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadows_.texture());
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  // A face is front when its vertices run clockwise on screen: the engine's +z looks into it.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  auto ground = std::find_if(opaque_.begin(), opaque_.end(), [](const Item& it) { return it.ground; });
  std::for_each(opaque_.begin(), ground, [this](const Item& it) { draw_item(it); });
  // Flushed in parts: a software rasteriser fills in what is flushed while this thread prepares
  // the rest, where one flush at the end would leave it idle until then.
  glFlush();
  if (!batches_.empty()) {
    upload_instances(instance_matrices_);
    for (const Batch& b : batches_) {
      Item it{b.mesh, {}, b.material, b.material->color, 0, b.material->texture_scale, b.material->texture_offset};
      it.bounds = b.bounds;
      prepare(it, kInstanced);
      draw_instanced(*b.mesh, b.first, b.count);
    }
  }
  std::for_each(ground, opaque_.end(), [this](const Item& it) { draw_item(it); });
  glFlush();
  // The sky after the ground: it lies at the far plane, so only the pixels nothing covers shade it.
  if (cam.clear_flags == ClearFlags::Skybox && sky_material) {
    sky(v, *sky_material, inverse(v.view_proj));
    current_ = nullptr;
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
  draw_calls_ += texts_.draw_signs(engine_, cam, v.view_proj, v.frustum);
  const Particles::Cover& cover = particles_.build(v.view_proj, t.right(), t.up());
  draw_calls_ += particles_.draw(v.view_proj, true);
  // Puffs piled up over a good part of the view go to the half-size layer: smoke is soft, and
  // its overlapping layers are most of a frame's pixels while it lasts. Thin streaks stay sharp.
  float box = std::max(cover.max.x - cover.min.x, 0.0f) * std::max(cover.max.y - cover.min.y, 0.0f);
  bool half = engine_.service<Quality>().half_size_smoke && box > kHalfLayerBox && cover.area > 2 * box &&
              half_.begin(width, height, cover.min, cover.max);
  draw_calls_ += particles_.draw(v.view_proj, false);
  if (half) {
    half_.end();
    ++draw_calls_;
  }
  current_ = nullptr;
  view_ = nullptr;
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
}

bool ScenePainter::shadow_shows(const Sphere& b, const View& v) const {
  if (b.radius < kLeastCasterTexels * shadows_.texel()) return false;
  // The shadow reaches from the caster down to the ground under it: the sphere's bottom for what
  // stands on the ground, lower for what floats over it; along the light that is drop / sin(sun).
  Vec3 light = -sun_dir_;
  float ground = std::min(b.center.y - b.radius, v.eye.y - kGroundBelowEye);
  float along = (b.center.y + b.radius - ground) / std::max(-light.y, 0.1f);
  return v.frustum.sees_swept(b, light * std::min(along, shadows_.depth_range()));
}

void ScenePainter::draw_casters(const View& v, Vec3 centre, float reach) {
  RenderService& rs = engine_.service<RenderService>();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);  // thin parts cast from either side
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2, 4);
  const DepthProgram& p = depth_[0];
  glUseProgram(p.id);
  glUniformMatrix4fv(p.shadow, 1, GL_FALSE, shadows_.matrix().m);
  for (Renderer* r : rs.renderers()) {
    auto* mr = dynamic_cast<MeshRenderer*>(r);
    if (!mr || !mr->enabled() || !mr->cast_shadows) continue;
    const Material* m = mr->shared_material();
    if (!m || m->shader != "standard") continue;
    std::optional<Sphere> b = r->world_bounds();
    if (!b) continue;
    Vec3 d = b->center - centre;
    if (std::fabs(d.x) > reach + b->radius || std::fabs(d.z) > reach + b->radius || !shadow_shows(*b, v)) continue;
    const GpuMesh* g = meshes_.mesh(*mr, rs.mesh(mr->mesh));
    if (!g) continue;
    glUniformMatrix4fv(p.model, 1, GL_FALSE, mr->transform().local_to_world().m);
    g->draw();
    ++draw_calls_;
  }
  // Scattered copies near enough to cast into the picture, one call per renderer.
  const DepthProgram& pi = depth_[1];
  glUseProgram(pi.id);
  glUniformMatrix4fv(pi.shadow, 1, GL_FALSE, shadows_.matrix().m);
  for (Renderer* r : rs.renderers()) {
    auto* ir = dynamic_cast<InstancedRenderer*>(r);
    if (!ir || !ir->enabled() || !ir->cast_shadows || !ir->shared_material() || !ir->mesh_data() ||
        ir->shared_material()->shader != "standard")
      continue;
    const GpuMesh* g = meshes_.shared(*ir->mesh_data());
    if (!g) continue;
    const Sphere& local = g->bounds;
    const float margin = reach + local.radius * 3;
    shadow_matrices_.clear();
    for (const Mat4& m : ir->instances()) {
      Vec3 d = m.translation() - centre;
      if (std::fabs(d.x) < margin && std::fabs(d.z) < margin && shadow_shows(transformed(local, m), v))
        shadow_matrices_.push_back(m);
    }
    if (shadow_matrices_.empty()) continue;
    upload_instances(shadow_matrices_);
    draw_instanced(*g, 0, shadow_matrices_.size());
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void ScenePainter::sky(const View& v, const Material& m, const Mat4& inverse_view_proj) {
  const SceneLook& look = engine_.service<RenderSettings>();
  Vec3 zenith = rgb(m.color);
  // The horizon pales; under fog it takes the fog's colour, so far ground and sky meet.
  Vec3 horizon = look.fog ? rgb(look.fog_color) : lerp(zenith, Vec3::one(), 0.45f);
  Vec3 sun = sun_ ? sun_color_ : Vec3{};
  // Clouds take the sun's light over the sky's own; under no sun they are the horizon's grey.
  Vec3 cloud = sun_ ? lerp(horizon, Vec3::one(), std::min(1.0f, (sun.x + sun.y + sun.z) / 3)) : horizon * 0.8f;
  float cover = engine_.service<Quality>().level() >= 1 ? std::clamp(m.cloud_cover, 0.0f, 1.0f) : 0.0f;
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  const SkyProgram& s = sky_[cover > 0 ? 1 : 0];
  glUseProgram(s.id);
  glUniformMatrix4fv(s.inverse_view_proj, 1, GL_FALSE, inverse_view_proj.m);
  glUniform3f(s.eye, v.eye.x, v.eye.y, v.eye.z);
  glUniform3f(s.zenith, zenith.x, zenith.y, zenith.z);
  glUniform3f(s.horizon, horizon.x, horizon.y, horizon.z);
  glUniform3f(s.sun_dir, sun_dir_.x, sun_dir_.y, sun_dir_.z);
  glUniform3f(s.sun_color, sun.x, sun.y, sun.z);
  glUniform4f(s.clouds, cover, time_, 0, 0);
  glUniform3f(s.cloud_color, cloud.x, cloud.y, cloud.z);
  glBindVertexArray(empty_vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  ++draw_calls_;
}

void ScenePainter::find_lights(const View& v) {
  sun_ = nullptr;
  lamps_.clear();
  for (Light* l : engine_.find_components<Light>()) {
    if (!l->is_active_and_enabled() || l->intensity <= 0) continue;
    if (l->type == LightType::Directional) {
      if (sun_) continue;  // one sun; the first shown wins
      sun_ = l;
      sun_dir_ = -l->transform().forward();
      sun_color_ = rgb(l->color, l->intensity);
    } else {
      float d = distance(l->transform().position(), v.eye) - l->range;
      if (d < v.far_clip) lamps_.push_back({d, l});
    }
  }
  if (!sun_) sun_dir_ = Vec3::up(), sun_color_ = {};
  std::sort(lamps_.begin(), lamps_.end(), [](const Lamp& a, const Lamp& b) { return a.distance < b.distance; });
  // The nearest eight light the view, in the form the shader takes them.
  lamp_data_.resize(std::min(lamps_.size(), size_t(kMaxLights)));
  for (size_t i = 0; i < lamp_data_.size(); ++i) {
    const Light& l = *lamps_[i].light;
    Vec3 lp = l.transform().position(), f = l.transform().forward();
    Vec3 c = rgb(l.color, l.intensity);
    bool spot = l.type == LightType::Spot;
    float cone = spot ? std::cos(std::clamp(l.spot_angle, 1.0f, 179.0f) * 0.5f * kDeg2Rad) : -1;
    lamp_data_[i] = {{lp.x, lp.y, lp.z, std::max(l.range, 0.01f)},
                     {c.x, c.y, c.z, cone},
                     {f.x, f.y, f.z, spot ? 1.0f : 0.0f}};
  }
}

void ScenePainter::set_frame_uniforms(LitProgram& p, const View& v) {
  glUniformMatrix4fv(p.view_proj, 1, GL_FALSE, v.view_proj.m);
  glUniform3f(p.eye, v.eye.x, v.eye.y, v.eye.z);
  glUniform1i(p.tex, 0);
  glUniform1i(p.shadow_tex, 1);
  glUniform1i(p.splat, kSplatUnit);
  glUniform1i(p.splat_mask, kSplatUnit + 1);
  glUniformMatrix4fv(p.shadow, 1, GL_FALSE, shadows_.matrix().m);
  glUniform4f(p.shadow_info, shadows_.texel(), std::max(shadows_.reach(), 1.0f), 0, 0);
  const RenderSettings& look = engine_.service<RenderSettings>();
  Vec3 ambient = rgb(look.ambient_color, look.ambient_intensity);
  glUniform3f(p.ambient, ambient.x, ambient.y, ambient.z);
  glUniform3f(p.sun_dir, sun_dir_.x, sun_dir_.y, sun_dir_.z);
  glUniform3f(p.sun_color, sun_color_.x, sun_color_.y, sun_color_.z);
  p.bound = Bound{};
  float mode = !look.fog ? 0.0f : 1.0f + float(int(look.fog_mode));
  glUniform4f(p.fog, mode, look.fog_start, look.fog_end, look.fog_density);
  glUniform3f(p.fog_color, look.fog_color.r, look.fog_color.g, look.fog_color.b);
}

ScenePainter::LitProgram& ScenePainter::program_for(unsigned features) {
  std::unique_ptr<LitProgram>& p = lit_[features];
  if (!p) p = std::make_unique<LitProgram>(features);
  return *p;
}

unsigned ScenePainter::lamps_touching(const Sphere& bounds) const {
  unsigned mask = 0;
  for (size_t i = 0; i < lamp_data_.size(); ++i) {
    const LampData& l = lamp_data_[i];
    float reach = l.pos[3] + bounds.radius;
    if ((Vec3{l.pos[0], l.pos[1], l.pos[2]} - bounds.center).sqr_length() < reach * reach) mask |= 1u << i;
  }
  return mask;
}

void ScenePainter::set_lamps(LitProgram& p, unsigned mask) {
  if (mask == p.bound.lamps) return;
  float pos[kMaxLights * 4] = {}, col[kMaxLights * 4] = {}, dir[kMaxLights * 4] = {};
  int n = 0;
  for (size_t i = 0; i < lamp_data_.size(); ++i) {
    if (!(mask & (1u << i))) continue;
    std::copy_n(lamp_data_[i].pos, 4, pos + n * 4);
    std::copy_n(lamp_data_[i].color, 4, col + n * 4);
    std::copy_n(lamp_data_[i].dir, 4, dir + n * 4);
    ++n;
  }
  glUniform1i(p.lights, n);
  glUniform4fv(p.light_pos, n, pos);
  glUniform4fv(p.light_color, n, col);
  glUniform4fv(p.light_dir, n, dir);
  p.bound.lamps = mask;
}

ScenePainter::LitProgram& ScenePainter::prepare(const Item& it, unsigned features) {
  GLuint tex = it.material ? textures_.texture(it.material->main_texture.name) : it.texture;
  if (!tex) tex = textures_.white();
  if (tex != textures_.white()) features |= kTextured;
  // Splat layers sit on their own units: the main texture's binding cache stays as it is.
  if ((features & kTextured) && it.material && !it.material->splat_mask.empty()) {
    GLuint layer = textures_.texture(it.material->splat_texture.name), mask = textures_.texture(it.material->splat_mask.name);
    if (layer != textures_.white() && mask != textures_.white()) {
      features |= kSplat;
      glActiveTexture(GL_TEXTURE0 + kSplatUnit);
      glBindTexture(GL_TEXTURE_2D, layer);
      glActiveTexture(GL_TEXTURE0 + kSplatUnit + 1);
      glBindTexture(GL_TEXTURE_2D, mask);
      glActiveTexture(GL_TEXTURE0);
    }
  }
  features |= fog_features_;
  unsigned lamps = 0;
  if (it.lit) {
    features |= kLit;
    // Only what lies within the shadow's reach reads it; only lamps whose light reaches the item count.
    Vec2 d{it.bounds.center.x - view_->eye.x, it.bounds.center.z - view_->eye.z};
    float reach = shadows_.reach() + it.bounds.radius;
    if (shadow_on_ && d.x * d.x + d.y * d.y < reach * reach) features |= kShadow;
    lamps = lamps_touching(it.bounds);
    if (lamps) features |= kLamps;
  }
  LitProgram& p = program_for(features);
  if (current_ != &p) {
    glUseProgram(p.id);
    current_ = &p;
  }
  if (p.view != view_serial_) {
    set_frame_uniforms(p, *view_);
    p.view = view_serial_;
  }
  if (lamps) set_lamps(p, lamps);
  set_state(p, it);
  if (tex != bound_texture_) {
    glBindTexture(GL_TEXTURE_2D, tex);
    bound_texture_ = tex;
  }
  return p;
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
      if (g) add_mesh(g, poses ? poses->world(mr->transform()) : mr->transform().local_to_world(), *m, *b, depth,
                      opaque, blended);
    } else if (auto* ir = dynamic_cast<InstancedRenderer*>(r)) {
      const Material* m = ir->shared_material();
      const GpuMesh* g = m && ir->mesh_data() ? meshes_.shared(*ir->mesh_data()) : nullptr;
      if (!g) continue;
      ir->visible_instances(v.frustum, v.eye, copies_);
      const std::vector<Mat4>& placed = ir->instances();
      if (m->shader == "transparent") {  // blended copies sort one by one
        for (int i : copies_) {
          const Mat4& at = placed[size_t(i)];
          add_mesh(g, at, *m, transformed(g->bounds, at), (at.translation() - v.eye).sqr_length(), opaque, blended);
        }
        continue;
      }
      // The opaque copies the view sees go to the GPU together and draw in one call.
      Batch batch{g, m, instance_matrices_.size(), copies_.size(), *b};
      for (int i : copies_) instance_matrices_.push_back(placed[size_t(i)]);
      if (batch.count) batches_.push_back(batch);
    } else if (auto* sr = dynamic_cast<SpriteRenderer*>(r)) {
      if (sr->color.a <= 0) continue;
      const Transform& t = sr->transform();
      Quat rot = sr->billboard ? cam.transform().rotation() : t.rotation();
      Vec3 s = t.lossy_scale();
      Item it{&quad_, Mat4::trs(t.position(), rot, {s.x * sr->size.x, s.y * sr->size.y, 1}), nullptr,
              sr->color, textures_.sprite(sr->sprite.name).texture};
      it.uv_scale = {sr->flip_x ? -1.0f : 1.0f, sr->flip_y ? -1.0f : 1.0f};
      it.uv_offset = {sr->flip_x ? 1.0f : 0.0f, sr->flip_y ? 1.0f : 0.0f};
      it.depth = depth;
      it.order = sr->sorting_order;
      it.lit = false;
      it.bounds = *b;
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
      it.ground = true;
      it.bounds = b;
      opaque.push_back(it);
    }
  }
}

void ScenePainter::add_mesh(const GpuMesh* g, const Mat4& model, const Material& m, const Sphere& bounds, float depth,
                            std::vector<Item>& opaque, std::vector<Item>& blended) {
  Item it{g, model, &m, m.color, 0, m.texture_scale, m.texture_offset, depth};
  it.bounds = bounds;
  it.lit = m.shader == "standard" || m.shader == "transparent";
  if (m.shader != "transparent")
    opaque.push_back(it);
  else if (m.color.a > 0)
    blended.push_back(it);
}

void ScenePainter::draw_item(const Item& it) {
  const LitProgram& p = prepare(it, 0);
  glUniformMatrix4fv(p.model, 1, GL_FALSE, it.model.m);
  if (it.lit) {
    Mat4 n = normal_matrix(it.model);
    glUniformMatrix4fv(p.normal, 1, GL_FALSE, n.m);
  }
  it.mesh->draw(it.first, it.count);
  ++draw_calls_;
}

void ScenePainter::upload_instances(const std::vector<Mat4>& matrices) {
  if (!instance_vbo_) glGenBuffers(1, &instance_vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(matrices.size() * sizeof(Mat4)), matrices.data(), GL_STREAM_DRAW);
}

void ScenePainter::draw_instanced(const GpuMesh& g, size_t first, size_t count) {
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
  // The copy's matrix, a column per attribute, stepping once per copy.
  for (GLuint c = 0; c < 4; ++c) {
    glEnableVertexAttribArray(3 + c);
    glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                          reinterpret_cast<void*>(first * sizeof(Mat4) + c * 4 * sizeof(float)));
    glVertexAttribDivisor(3 + c, 1);
  }
  glDrawElementsInstanced(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr, GLsizei(count));
  for (GLuint c = 0; c < 4; ++c) glDisableVertexAttribArray(3 + c);  // the mesh draws singly too
  glBindVertexArray(0);
  ++draw_calls_;
}

void ScenePainter::set_state(LitProgram& p, const Item& it) {
  Bound& b = p.bound;
  if (it.uv_scale != b.uv_scale || it.uv_offset != b.uv_offset) {
    glUniform4f(p.uv, it.uv_scale.x, it.uv_scale.y, it.uv_offset.x, it.uv_offset.y);
    b.uv_scale = it.uv_scale, b.uv_offset = it.uv_offset;
  }
  if (it.color != b.color) {
    glUniform4f(p.color, it.color.r, it.color.g, it.color.b, it.color.a);
    b.color = it.color;
  }
  if (float gloss = it.material ? it.material->glossiness : 0; gloss != b.gloss) {
    glUniform1f(p.gloss, gloss);
    b.gloss = gloss;
  }
  Color e = it.material ? it.material->emission : Color::black();
  if (e != b.emission) {
    glUniform3f(p.emission, e.r, e.g, e.b);
    b.emission = e;
  }
}

}  // namespace vk::gl
