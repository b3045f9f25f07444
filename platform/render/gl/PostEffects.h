#pragma once
// The offscreen picture of the 3D view (at the render scale) and what puts it on the screen: one
// full-screen pass, a stretching copy when no image effect is on, else with the cameras' bloom,
// vintage and vignette (motion blur and the bloom's glow each add one pass at or below the
// view's size).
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
  static constexpr int kGlowDivisor = 8;  // the glow target's size against the view's

  void make(Target& t, int width, int height, bool with_depth);
  void release(Target& t);
  // The scene mixed with the frames before it; the target it went into.
  const Target& blur_motion(float amount);
  // The picture's bright part into the small glow target.
  void glow(const Target& picture, float threshold);

  Target scene_, glow_, history_[2];
  int current_ = 0;
  bool history_valid_ = false;
  GLuint program_ = 0, copy_program_ = 0, bright_program_ = 0, blend_program_ = 0, vao_ = 0;
  struct {
    GLint scene, glow, vignette, vignette_color, bloom, vintage, time;
  } u_{};
  GLint u_bright_scene_ = -1, u_bright_texel_ = -1, u_bright_threshold_ = -1;
  GLint u_blend_current_ = -1, u_blend_previous_ = -1, u_blend_amount_ = -1;
};

}  // namespace vk::gl
