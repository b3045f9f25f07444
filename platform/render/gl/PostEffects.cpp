#include "platform/render/gl/PostEffects.h"

#include <utility>

namespace vk::gl {
namespace {

const char* kVertex = R"(
out vec2 v_uv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  v_uv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kComposite = R"(
in vec2 v_uv;
uniform sampler2D u_scene;
uniform vec4 u_vignette;  // on, intensity, smoothness
uniform vec3 u_vignette_color;
uniform vec3 u_bloom;     // on, intensity, threshold
uniform vec3 u_vintage;   // on, sepia, grain
uniform float u_time;
out vec4 frag;
void main() {
  vec3 c = textureLod(u_scene, v_uv, 0.0).rgb;
  if (u_bloom.x > 0.5) {
    // The blurred picture comes from the small mip levels: cheap, and wide enough to glow.
    vec3 glow = textureLod(u_scene, v_uv, 3.0).rgb * 0.5 + textureLod(u_scene, v_uv, 5.0).rgb * 0.5;
    c += max(glow - u_bloom.z, 0.0) / max(1.0 - u_bloom.z, 0.05) * u_bloom.y;
  }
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
  u_ = {at("u_scene"), at("u_vignette"), at("u_vignette_color"),
        at("u_bloom"), at("u_vintage"),  at("u_time")};
  blend_program_ = program(kVertex, kBlend, {});
  u_blend_current_ = glGetUniformLocation(blend_program_, "u_current");
  u_blend_previous_ = glGetUniformLocation(blend_program_, "u_previous");
  u_blend_amount_ = glGetUniformLocation(blend_program_, "u_amount");
  glGenVertexArrays(1, &vao_);
}

PostEffects::~PostEffects() {
  release(scene_);
  release(history_[0]);
  release(history_[1]);
  glDeleteVertexArrays(1, &vao_);
  glDeleteProgram(program_);
  glDeleteProgram(blend_program_);
}

void PostEffects::make(Target& t, int width, int height, bool with_depth) {
  if (t.fbo && t.width == width && t.height == height) return;
  release(t);
  t.width = width;
  t.height = height;
  glGenTextures(1, &t.color);
  glBindTexture(GL_TEXTURE_2D, t.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenerateMipmap(GL_TEXTURE_2D);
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
  t = Target{};
}

void PostEffects::begin(int width, int height) {
  make(scene_, width, height, true);
  glBindFramebuffer(GL_FRAMEBUFFER, scene_.fbo);
  glViewport(0, 0, width, height);
}

void PostEffects::finish(int screen_width, int screen_height, const EffectSettings& e) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(vao_);
  glActiveTexture(GL_TEXTURE0);
  GLuint picture = scene_.color;
  if (e.motion_blur > 0) {
    // Each frame keeps a share of the blurred one before it.
    for (Target& h : history_) make(h, scene_.width, scene_.height, false);
    int next = 1 - current_;
    glBindFramebuffer(GL_FRAMEBUFFER, history_[next].fbo);
    glViewport(0, 0, scene_.width, scene_.height);
    glUseProgram(blend_program_);
    glUniform1i(u_blend_current_, 0);
    glUniform1i(u_blend_previous_, 1);
    glUniform1f(u_blend_amount_, history_valid_ ? e.motion_blur : 0.0f);
    glBindTexture(GL_TEXTURE_2D, scene_.color);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, history_[current_].color);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glActiveTexture(GL_TEXTURE0);
    current_ = next;
    history_valid_ = true;
    picture = history_[current_].color;
  } else {
    history_valid_ = false;
  }
  glBindTexture(GL_TEXTURE_2D, picture);
  if (e.bloom) glGenerateMipmap(GL_TEXTURE_2D);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screen_width, screen_height);
  glUseProgram(program_);
  glUniform1i(u_.scene, 0);
  glUniform4f(u_.vignette, e.vignette ? 1.0f : 0.0f, e.vignette_intensity, e.vignette_smoothness, 0);
  glUniform3f(u_.vignette_color, e.vignette_color.r, e.vignette_color.g, e.vignette_color.b);
  glUniform3f(u_.bloom, e.bloom ? 1.0f : 0.0f, e.bloom_intensity, e.bloom_threshold);
  glUniform3f(u_.vintage, e.vintage ? 1.0f : 0.0f, e.sepia, e.grain);
  glUniform1f(u_.time, e.time);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

}  // namespace vk::gl
