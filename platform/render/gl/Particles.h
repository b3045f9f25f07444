#pragma once
// Simulates the shown particle systems on the CPU (emission, motion under gravity, ageing) and
// draws each particle as a camera-facing round puff that fades out over its life.
#include <map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/gl/Gl.h"
#include "platform/render/gl/Textures.h"

namespace vk {
class Component;
class Engine;
class ParticleSystem;
}  // namespace vk

namespace vk::gl {

class Particles {
 public:
  explicit Particles(Textures& textures);
  ~Particles();
  Particles(const Particles&) = delete;
  Particles& operator=(const Particles&) = delete;

  // Where the round puffs of the last build land on screen, in normalised device coordinates.
  struct Cover {
    Vec2 min{1, 1}, max{-1, -1};  // the box around them all (empty when min > max)
    float area = 0;              // the sum of their own boxes: over the box, how often it is painted
  };

  // Moves every system on by dt game seconds.
  void update(Engine& engine, float dt);
  // Makes every particle's triangles for a camera with the given right and up.
  const Cover& build(const Mat4& view_proj, Vec3 right, Vec3 up);
  // Draws the built streaks or the built puffs; returns the draw calls made.
  int draw(const Mat4& view_proj, bool streaks);
  size_t count() const;

 private:
  struct Particle {
    Vec3 position, velocity;
    float age, life, size;
  };
  struct System {
    Ref<Component> owner;
    std::vector<Particle> live;
    float pending = 0;  // particles due but not yet emitted
    float cycle = 0;    // seconds into the emission cycle
    Color color;
    GLuint texture = 0;
    float stretch = 0;
    std::vector<float> vertices;  // as built for the camera
  };
  void emit(const ParticleSystem& ps, System& s, int n);  // not const: draws from seed_
  void streak(const Particle& p, System& s, Vec3 forward, float fade);
  void puff(const Particle& p, System& s, Vec3 right, Vec3 up, float fade, const Mat4& view_proj);

  Textures& textures_;
  std::map<const ParticleSystem*, System> systems_;
  GLuint programs_[2] = {}, vao_ = 0, vbo_ = 0;  // without and with a texture
  GLint u_view_proj_[2] = {-1, -1};
  Cover cover_;
  unsigned seed_ = 12345u;
};

}  // namespace vk::gl
