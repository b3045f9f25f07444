#include "platform/render/gl/PostEffects.h"

#include <algorithm>

namespace vk::gl {
namespace {

// One triangle larger than the screen, made from gl_VertexID without a vertex buffer: ids 0, 1, 2
// give p (0, 0), (2, 0), (0, 2) and corners (-1, -1), (3, -1), (-1, 3), so uv runs from 0 to 1
// over the visible part.
const char* kVertex = R"(
out vec2 v_uv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  v_uv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The glow: the picture's bright part at an eighth of its size, four taps per texel so small
// lights do not flicker in and out between the samples.
const char* kBright = R"(
in vec2 v_uv;
uniform sampler2D u_scene;
uniform vec2 u_texel;      // one texel of the glow target in uv
uniform float u_threshold;
out vec4 frag;
void main() {
  vec2 d = u_texel * 0.25;
  vec3 c = (texture(u_scene, v_uv + vec2(-d.x, -d.y)).rgb + texture(u_scene, v_uv + vec2(d.x, -d.y)).rgb +
            texture(u_scene, v_uv + vec2(-d.x, d.y)).rgb + texture(u_scene, v_uv + vec2(d.x, d.y)).rgb) * 0.25;
  frag = vec4(max(c - u_threshold, 0.0) / max(1.0 - u_threshold, 0.05), 1.0);
}
)";

// Glow is added first, so sepia and grain act on it too, and the vignette covers them all. The
// factor 1.41421 makes r 1 in the corners; with smoothness 0.35 the vignette starts at r = 0.5.
// The clamp to 0.99 keeps smoothstep's lower edge below its upper one. A grain of 1 shifts a
// colour by at most 0.15.
const char* kComposite = R"(
in vec2 v_uv;
uniform sampler2D u_scene;
uniform sampler2D u_glow;
uniform vec4 u_vignette;  // on, intensity, smoothness
uniform vec3 u_vignette_color;
uniform vec2 u_bloom;     // on, intensity
uniform vec3 u_vintage;   // on, sepia, grain
uniform float u_time;
out vec4 frag;
void main() {
  vec3 c = texture(u_scene, v_uv).rgb;
  // The small glow target stretched over the screen is blurred enough to glow.
  if (u_bloom.x > 0.5) c += texture(u_glow, v_uv).rgb * u_bloom.y;
  if (u_vintage.x > 0.5) {
    vec3 sepia = vec3(dot(c, vec3(0.393, 0.769, 0.189)), dot(c, vec3(0.349, 0.686, 0.168)),
                      dot(c, vec3(0.272, 0.534, 0.131)));
    c = mix(c, sepia, u_vintage.y);
    float n = fract(sin(dot(gl_FragCoord.xy + u_time * 61.0, vec2(12.9898, 78.233))) * 43758.5453);
    c += (n - 0.5) * u_vintage.z * 0.3;
  }
  if (u_vignette.x > 0.5) {
    float r = length(v_uv - 0.5) * 1.41421;
    float v = u_vignette.y * smoothstep(clamp(0.85 - u_vignette.z, 0.0, 0.99), 1.0, r);
    c = mix(c, u_vignette_color, v);
  }
  frag = vec4(c, 1.0);
}
)";

// Only the render scale: the picture stretched over the screen. A texture read and nothing else
// lets a software rasteriser take its fast path for plain copies.
const char* kCopy = R"(
in vec2 v_uv;
uniform sampler2D u_scene;
out vec4 frag;
void main() { frag = texture(u_scene, v_uv); }
)";

const char* kBlend = R"(
in vec2 v_uv;
uniform sampler2D u_current;
uniform sampler2D u_previous;
uniform float u_amount;
out vec4 frag;
void main() {
  frag = vec4(mix(texture(u_current, v_uv).rgb, texture(u_previous, v_uv).rgb, u_amount), 1.0);
}
)";

}  // namespace

PostEffects::PostEffects() {
  program_ = program(kVertex, kComposite, {});
  auto at = [&](const char* n) { return glGetUniformLocation(program_, n); };
  u_ = {at("u_scene"), at("u_glow"),    at("u_vignette"), at("u_vignette_color"),
        at("u_bloom"), at("u_vintage"), at("u_time")};
  bright_program_ = program(kVertex, kBright, {});
  u_bright_scene_ = glGetUniformLocation(bright_program_, "u_scene");
  u_bright_texel_ = glGetUniformLocation(bright_program_, "u_texel");
  u_bright_threshold_ = glGetUniformLocation(bright_program_, "u_threshold");
  blend_program_ = program(kVertex, kBlend, {});
  u_blend_current_ = glGetUniformLocation(blend_program_, "u_current");
  u_blend_previous_ = glGetUniformLocation(blend_program_, "u_previous");
  u_blend_amount_ = glGetUniformLocation(blend_program_, "u_amount");
  copy_program_ = program(kVertex, kCopy, {});
  glGenVertexArrays(1, &vao_);
}

PostEffects::~PostEffects() {
  release(scene_);
  release(glow_);
  release(history_[0]);
  release(history_[1]);
  glDeleteVertexArrays(1, &vao_);
  glDeleteProgram(program_);
  glDeleteProgram(copy_program_);
  glDeleteProgram(bright_program_);
  glDeleteProgram(blend_program_);
}

// Single-level targets: a mip chain would have to be rebuilt every frame, and a software
// rasteriser waits for the whole picture to do it.
void PostEffects::make(Target& t, int width, int height, bool with_depth) {
  if (t.fbo && t.width == width && t.height == height) return;
  release(t);
  t.width = width;
  t.height = height;
  glGenTextures(1, &t.color);
  glBindTexture(GL_TEXTURE_2D, t.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter expects mip levels, and with it this one-level texture would be
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  if (with_depth) {
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  }
}

void PostEffects::release(Target& t) {
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  if (t.color) glDeleteTextures(1, &t.color);
  if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
  // Back to an empty target: a second release does nothing, and the next make builds anew.
  t = Target{};
}

void PostEffects::begin(int width, int height) {
  make(scene_, width, height, true);
  glBindFramebuffer(GL_FRAMEBUFFER, scene_.fbo);
  glViewport(0, 0, width, height);
}

const PostEffects::Target& PostEffects::blur_motion(float amount) {
  // Each frame keeps a share of the blurred one before it.
  for (Target& h : history_) make(h, scene_.width, scene_.height, false);
  // The two targets take turns, as a pass must not read the texture it draws into. With amount 0.5
  // a frame weighs 0.5 at once, then 0.25, then 0.125.
  int next = 1 - current_;
  glBindFramebuffer(GL_FRAMEBUFFER, history_[next].fbo);
  glViewport(0, 0, scene_.width, scene_.height);
  glUseProgram(blend_program_);
  glUniform1i(u_blend_current_, 0);
  glUniform1i(u_blend_previous_, 1);
  // With no valid history the previous texture gets no weight.
  glUniform1f(u_blend_amount_, history_valid_ ? amount : 0.0f);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, scene_.color);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, history_[current_].color);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  current_ = next;
  history_valid_ = true;
  return history_[current_];
}

void PostEffects::glow(const Target& picture, float threshold) {
  // Integer division gives 0 for a tiny picture, and a target needs at least one pixel each way.
  make(glow_, std::max(1, picture.width / kGlowDivisor), std::max(1, picture.height / kGlowDivisor), false);
  glBindFramebuffer(GL_FRAMEBUFFER, glow_.fbo);
  glViewport(0, 0, glow_.width, glow_.height);
  glUseProgram(bright_program_);
  glUniform1i(u_bright_scene_, 0);
  // The glow target's texel, not the picture's: the taps lie a quarter of it off centre.
  glUniform2f(u_bright_texel_, 1.0f / float(glow_.width), 1.0f / float(glow_.height));
  glUniform1f(u_bright_threshold_, threshold);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, picture.color);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

void PostEffects::finish(int screen_width, int screen_height, const EffectSettings& e) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(vao_);
  if (!e.any()) {
    history_valid_ = false;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screen_width, screen_height);
    glUseProgram(copy_program_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene_.color);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    return;
  }
  const Target* picture = &scene_;
  if (e.motion_blur > 0) {
    picture = &blur_motion(e.motion_blur);
  } else {
    history_valid_ = false;
  }
  if (e.bloom) glow(*picture, e.bloom_threshold);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screen_width, screen_height);
  glUseProgram(program_);
  glUniform1i(u_.scene, 0);
  glUniform1i(u_.glow, 1);
  glUniform4f(u_.vignette, e.vignette ? 1.0f : 0.0f, e.vignette_intensity, e.vignette_smoothness, 0);
  glUniform3f(u_.vignette_color, e.vignette_color.r, e.vignette_color.g, e.vignette_color.b);
  glUniform2f(u_.bloom, e.bloom ? 1.0f : 0.0f, e.bloom_intensity);
  glUniform3f(u_.vintage, e.vintage ? 1.0f : 0.0f, e.sepia, e.grain);
  glUniform1f(u_.time, e.time);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, e.bloom ? glow_.color : picture->color);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, picture->color);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

}  // namespace vk::gl
