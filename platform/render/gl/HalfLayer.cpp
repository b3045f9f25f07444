#include "platform/render/gl/HalfLayer.h"

#include <algorithm>
#include <cmath>

namespace vk::gl {
namespace {

const char* kVertex = R"(
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// A target pixel takes the layer where its own centre falls (texel i spans pixels 2i and 2i + 1).
const char* kFragment = R"(
uniform sampler2D u_layer;
uniform vec2 u_texel;
out vec4 frag;
void main() { frag = texture(u_layer, gl_FragCoord.xy * 0.5 * u_texel); }
)";

}  // namespace

HalfLayer::HalfLayer() {
  program_ = program(kVertex, kFragment, {});
  u_layer_ = glGetUniformLocation(program_, "u_layer");
  u_texel_ = glGetUniformLocation(program_, "u_texel");
  glGenVertexArrays(1, &vao_);
}

HalfLayer::~HalfLayer() {
  if (fbo_) {
    glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
  }
  glDeleteVertexArrays(1, &vao_);
  glDeleteProgram(program_);
}

bool HalfLayer::begin(int width, int height, Vec2 lo, Vec2 hi) {
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target_);
  if (target_ == 0 || width <= 1 || height <= 1) return false;
  int w = (width + 1) / 2, h = (height + 1) / 2;
  if (w != width_ || h != height_) {
    if (!fbo_) {
      glGenFramebuffers(1, &fbo_);
      glGenTextures(1, &color_);
      glGenRenderbuffers(1, &depth_);
    }
    width_ = w, height_ = h;
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    // The format of the view's own depth (PostEffects), which a depth copy must match.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  }
  target_width_ = width, target_height_ = height;
  // The part in whole layer texels, a texel's border around it for the upsampling's reach.
  auto texel = [](float ndc, int size, bool up) {
    float t = (ndc * 0.5f + 0.5f) * float(size);
    return std::clamp(int(up ? std::ceil(t) + 1 : std::floor(t) - 1), 0, size);
  };
  x0_ = texel(lo.x, w, false), x1_ = texel(hi.x, w, true);
  y0_ = texel(lo.y, h, false), y1_ = texel(hi.y, h, true);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(target_));
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
  glBlitFramebuffer(x0_ * 2, y0_ * 2, std::min(x1_ * 2, width), std::min(y1_ * 2, height), x0_, y0_, x1_, y1_,
                    GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, w, h);
  glEnable(GL_SCISSOR_TEST);
  glScissor(x0_, y0_, x1_ - x0_, y1_ - y0_);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  return true;
}

void HalfLayer::end() {
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target_));
  glViewport(0, 0, target_width_, target_height_);
  glScissor(x0_ * 2, y0_ * 2, (x1_ - x0_) * 2, (y1_ - y0_) * 2);
  glDisable(GL_DEPTH_TEST);
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_);
  glUniform1i(u_layer_, 0);
  glUniform2f(u_texel_, 1.0f / float(width_), 1.0f / float(height_));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, color_);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace vk::gl
