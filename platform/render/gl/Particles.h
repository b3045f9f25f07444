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

  // Moves every system on by dt game seconds.
  void update(Engine& engine, float dt);
  // Draws them for a camera at eye with the given right and up; returns the draw calls made.
  int draw(const Mat4& view_proj, Vec3 right, Vec3 up);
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
  };
  void emit(const ParticleSystem& ps, System& s, int n);  // not const: draws from seed_
  void streak(const Particle& p, const System& s, Vec3 forward, float fade);

  Textures& textures_;
  std::map<const ParticleSystem*, System> systems_;
  GLuint programs_[2] = {}, vao_ = 0, vbo_ = 0;  // without and with a texture
  GLint u_view_proj_[2] = {-1, -1};
  std::vector<float> vertices_;
  unsigned seed_ = 12345u;
};

}  // namespace vk::gl
