#pragma once
// The sun's shadow: a depth picture of the shadow casters seen from the sun, over a square of
// the ground round the viewer. Its texels are snapped to whole steps of the ground so the edges
// of shadows do not crawl while the camera moves; the lit pass compares against it with the
// hardware's 2×2 filter.
#include "platform/core/Math.h"
#include "platform/render/gl/Gl.h"

namespace vk::gl {

class ShadowMap {
 public:
  ShadowMap();
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // Binds the depth target of size² texels for the sun shining along -to_sun, covering
  // `reach` metres round `centre`, and clears it. end() gives back the caller's target.
  void begin(Vec3 to_sun, Vec3 centre, float reach, int size);
  void end();

  // World point → shadow texture coordinates (xy) and depth (z), each 0..1.
  const Mat4& matrix() const { return matrix_; }
  GLuint texture() const { return depth_; }
  float texel() const { return texel_; }  // metres a texel spans
  float reach() const { return reach_; }
  float depth_range() const { return range_; }  // metres along the light the picture holds

 private:
  GLuint fbo_ = 0, depth_ = 0;
  int size_ = 0;
  Mat4 matrix_;
  float texel_ = 1, reach_ = 0, range_ = 0;
  GLint saved_fbo_ = 0, saved_viewport_[4] = {};
};

}  // namespace vk::gl
