#pragma once
// Draws the 3D view of every shown camera in depth order: the sky or the clear colour, the mesh
// renderers, the copies of instanced renderers and terrains with their materials under the directional, ambient, point and spot
// lights, fog as the scene's look sets it, then transparent meshes and sprites from far to near,
// then the particles.
#include <vector>

#include "platform/render/Geometry.h"
#include "platform/render/gl/GpuMesh.h"
#include "platform/render/gl/Particles.h"
#include "platform/render/gl/Textures.h"

namespace vk {
class Camera;
class Engine;
struct Material;
}  // namespace vk

namespace vk::gl {

class ScenePainter {
 public:
  ScenePainter(Engine& engine, Textures& textures);
  ~ScenePainter();
  ScenePainter(const ScenePainter&) = delete;
  ScenePainter& operator=(const ScenePainter&) = delete;

  // Draws into the bound framebuffer of width × height pixels; false when no camera is shown
  // (the caller clears then).
  bool draw(int width, int height, float dt);
  // The shown cameras in drawing order, as of the last draw.
  const std::vector<Camera*>& cameras() const { return cameras_; }
  int draw_calls() const { return draw_calls_; }

 private:
  struct View {
    Mat4 view_proj;
    Vec3 eye;
    Frustum frustum;
    float far_clip;
    float pixels_at_one_metre;  // screen pixels a metre spans one metre from the eye
  };
  struct Item {
    const GpuMesh* mesh;
    Mat4 model;
    const Material* material;
    Color color;     // sprites: their own tint
    GLuint texture;  // sprites
    Vec2 uv_scale{1, 1}, uv_offset;
    float depth = 0;  // squared distance to the eye, for sorting
    int order = 0;
    bool lit = true;
    GLsizei first = 0, count = -1;  // index range; all of them by default
  };
  // What the last draw left set, so repeats are not sent again.
  struct Bound {
    GLuint texture = 0;
    int lit = -1;
    float gloss = -1;
    Color color{-1, -1, -1, -1};
    Vec2 uv_scale{0, 0}, uv_offset{0, 0};
  };

  void draw_camera(const Camera& cam, int width, int height, bool first);
  void sky(const View& v, const Camera& cam, const Mat4& inverse_view_proj);
  void set_lights(const View& v);
  void collect(const Camera& cam, const View& v, std::vector<Item>& opaque, std::vector<Item>& blended);
  void add_mesh(const GpuMesh* mesh, const Mat4& model, const Material& m, float depth, std::vector<Item>& opaque,
                std::vector<Item>& blended);
  void draw_item(const Item& it);

  Engine& engine_;
  Textures& textures_;
  MeshCache meshes_;
  Particles particles_;
  GpuMesh quad_;
  GLuint program_ = 0, sky_program_ = 0, empty_vao_ = 0;
  struct {
    GLint model, normal, view_proj, uv, tex, color, lit, gloss, eye, ambient, sun_dir, sun_color, lights,
        light_pos, light_color, light_dir, fog, fog_color;
  } u_{};
  struct {
    GLint inverse_view_proj, eye, zenith, horizon;
  } s_{};
  std::vector<Camera*> cameras_;
  std::vector<Item> opaque_, blended_;  // kept between frames for their storage
  std::vector<int> copies_;
  Bound bound_;
  int draw_calls_ = 0;
  long frames_ = 0;
};

}  // namespace vk::gl
