#pragma once
// A layer at half the size of the bound target for soft, overlapping transparent things (smoke):
// they cost a quarter of the pixels, tested against the target's depth copied down, and the layer
// is blended over the target once. Its colour holds premultiplied alpha, which the usual blending
// (source alpha for colour, one for alpha) builds from a clear layer.
#include "platform/core/Math.h"
#include "platform/render/gl/Gl.h"

namespace vk::gl {

class HalfLayer {
 public:
  HalfLayer();
  ~HalfLayer();
  HalfLayer(const HalfLayer&) = delete;
  HalfLayer& operator=(const HalfLayer&) = delete;

  // Binds the layer for the part [lo, hi] (normalised device coordinates) of the bound target of
  // width × height pixels, cleared, with that part of the target's depth. False when the bound
  // target is the window's, whose depth cannot be copied: draw into it directly then.
  bool begin(int width, int height, Vec2 lo, Vec2 hi);
  // Blends the layer's part over the target bound at begin and binds that target again.
  void end();

 private:
  GLuint fbo_ = 0, color_ = 0, depth_ = 0, program_ = 0, vao_ = 0;
  GLint u_layer_ = -1, u_texel_ = -1;
  int width_ = 0, height_ = 0;  // the layer's
  GLint target_ = 0;            // the framebuffer drawn over
  int target_width_ = 0, target_height_ = 0;
  int x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;  // the part, in the layer's pixels
};

}  // namespace vk::gl
