#pragma once
// Graphics settings of the whole run (they outlive scenes): quality level, vertical sync,
// anisotropic filtering, render scale and the requested render resolution. The GL backend
// applies them; headless keeps them for the game to read back.
#include "platform/core/Engine.h"

namespace vk {

struct Resolution {
  int width = 0;  // 0: the screen's own size
  int height = 0;
  bool fullscreen = true;
  bool operator==(const Resolution&) const = default;
};

class Quality : public Service {
 public:
  // 0 fastest: no sun shadow, no clouds; 1: a 512² sun shadow over 30 m, clouds; 2 best: a
  // 1024² sun shadow over 50 m, clouds, textures blended between mip levels (below 2 they read
  // the nearest level).
  static constexpr int kLevels = 3;

  static Quality& get();  // the live engine's

  int level() const { return level_; }
  void set_level(int level);  // clamped to 0..kLevels-1

  int vsync = 1;             // 0 off, 1 wait for every refresh
  bool anisotropic = false;  // anisotropic texture filtering
  float render_scale = 1;    // fraction of the resolution the 3D view renders at
  bool half_size_smoke = true;  // piled-up smoke drawn into a half-size layer (off: at the view's size)

  // The size the view renders at; the window keeps its own size and scales the picture.
  const Resolution& resolution() const { return resolution_; }
  void set_resolution(int width, int height, bool fullscreen);

 private:
  int level_ = kLevels - 1;
  Resolution resolution_;
};

}  // namespace vk
