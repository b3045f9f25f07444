#pragma once
// The offscreen picture of the 3D view (at the render scale) and the full-screen pass that puts
// it on the screen with the cameras' image effects: motion blur, bloom, vintage, vignette.
#include "platform/core/Math.h"
#include "platform/render/gl/Gl.h"

namespace vk::gl {

struct EffectSettings {
  bool vignette = false;
  float vignette_intensity = 0, vignette_smoothness = 0;
  Color vignette_color = Color::black();
  bool bloom = false;
  float bloom_intensity = 0, bloom_threshold = 1;
  bool vintage = false;
  float sepia = 0, grain = 0;
  float motion_blur = 0;  // share of the previous frames kept; 0 off
  float time = 0;         // seconds, moves the grain
  bool any() const { return vignette || bloom || vintage || motion_blur > 0; }
};

class PostEffects {
 public:
  PostEffects();
  ~PostEffects();
  PostEffects(const PostEffects&) = delete;
  PostEffects& operator=(const PostEffects&) = delete;

  // Binds the offscreen target, width × height pixels, for the 3D view to draw into.
  void begin(int width, int height);
  // Draws the target over the whole default framebuffer with the effects.
  void finish(int screen_width, int screen_height, const EffectSettings& e);

 private:
  struct Target {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
  };
  void make(Target& t, int width, int height, bool with_depth);
  void release(Target& t);

  Target scene_, history_[2];
  int current_ = 0;
  bool history_valid_ = false;
  GLuint program_ = 0, blend_program_ = 0, vao_ = 0;
  struct {
    GLint scene, vignette, vignette_color, bloom, vintage, time;
  } u_{};
  GLint u_blend_current_ = -1, u_blend_previous_ = -1, u_blend_amount_ = -1;
};

}  // namespace vk::gl
