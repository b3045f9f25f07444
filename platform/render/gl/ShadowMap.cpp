#include "platform/render/gl/ShadowMap.h"

#include <cmath>

namespace vk::gl {
namespace {

void allocate(GLuint texture, int size) {
  glBindTexture(GL_TEXTURE_2D, texture);
  // 16 bits: half the memory to clear and to read of 24, and its steps (3 mm over the 200 m the
  // picture holds along the light) are far finer than its texels.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
}

}  // namespace

ShadowMap::ShadowMap() {
  glGenTextures(1, &depth_);
  allocate(depth_, 1);
  size_ = 1;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &fbo_);
}

ShadowMap::~ShadowMap() {
  glDeleteFramebuffers(1, &fbo_);
  glDeleteTextures(1, &depth_);
}

void ShadowMap::begin(Vec3 to_sun, Vec3 centre, float reach, int size) {
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &saved_fbo_);
  glGetIntegerv(GL_VIEWPORT, saved_viewport_);
  if (size != size_) {
    allocate(depth_, size);
    size_ = size;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
  glViewport(0, 0, size, size);
  glClear(GL_DEPTH_BUFFER_BIT);

  // The sun's frame: f along its light, r and u across it.
  Vec3 f = (-to_sun).normalized();
  Vec3 up = std::fabs(f.y) > 0.99f ? Vec3::forward() : Vec3::up();
  Vec3 r = cross(up, f).normalized(), u = cross(f, r);
  reach_ = reach;
  texel_ = 2 * reach / float(size);
  // Whole texels: the picture moves in steps of one texel, so a still shadow stays still.
  float cx = std::floor(dot(centre, r) / texel_) * texel_, cy = std::floor(dot(centre, u) / texel_) * texel_;
  float cz = dot(centre, f);
  range_ = reach + 150;  // tall casters behind the square still count
  // Rows → 0..1: x and y over the square, z over the depth range.
  const float sx = 0.5f / reach, sz = 0.5f / range_;
  Mat4& m = matrix_;
  m = Mat4{};
  m.m[0] = r.x * sx, m.m[4] = r.y * sx, m.m[8] = r.z * sx, m.m[12] = 0.5f - cx * sx;
  m.m[1] = u.x * sx, m.m[5] = u.y * sx, m.m[9] = u.z * sx, m.m[13] = 0.5f - cy * sx;
  m.m[2] = f.x * sz, m.m[6] = f.y * sz, m.m[10] = f.z * sz, m.m[14] = 0.5f - cz * sz;
  m.m[3] = 0, m.m[7] = 0, m.m[11] = 0, m.m[15] = 1;
}

void ShadowMap::end() {
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(saved_fbo_));
  glViewport(saved_viewport_[0], saved_viewport_[1], saved_viewport_[2], saved_viewport_[3]);
}

}  // namespace vk::gl
