#pragma once
// Draws the 3D view of every shown camera in depth order: the sun's shadow picture (quality 1
// and 2), the sky or the clear colour, the mesh renderers and terrains with their materials under
// the sun (shadowed), the ambient light and up to 8 point and spot lamps, emission, fog as the
// scene's look sets it, then transparent meshes and sprites from far to near, then the particles
// (piled-up smoke at half size).
#include <map>
#include <memory>
#include <vector>

#include "platform/render/Geometry.h"
#include "platform/render/gl/GpuMesh.h"
#include "platform/render/gl/HalfLayer.h"
#include "platform/render/gl/Particles.h"
#include "platform/render/gl/ShadowMap.h"
#include "platform/render/gl/Textures.h"
#include "platform/render/gl/WorldText.h"

namespace vk {
class Camera;
class Engine;
class Light;
struct Material;
}  // namespace vk

namespace vk::gl {

class ScenePainter {
 public:
  ScenePainter(Engine& engine, Textures& textures, WorldText& texts);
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
    bool ground = false;  // a terrain's
    GLsizei first = 0, count = -1;  // index range; all of them by default
    Sphere bounds;                  // world; which lamps and whether the shadow reach it
  };
  // What a shader variant computes; each is compiled in or out (see kFragment).
  enum Feature : unsigned {
    kInstanced = 1,
    kLit = 2,
    kTextured = 4,
    kShadow = 8,
    kLamps = 16,
    kFog = 32,
    kFogExp = 64,
    kFogExp2 = 128,
    kSplat = 256,
  };
  static constexpr int kSplatUnit = 2;  // and the unit after it for the mask (0 main, 1 shadow)
  // What the last draw with a program left set, so repeats are not sent again.
  struct Bound {
    float gloss = -1;
    Color color{-1, -1, -1, -1};
    Vec2 uv_scale{0, 0}, uv_offset{0, 0};
    Color emission{-1, -1, -1, -1};
    unsigned lamps = ~0u;  // which of the view's lamps the program's lamp uniforms hold
  };
  struct LitProgram {
    explicit LitProgram(unsigned features);
    GLuint id = 0;
    GLint model, normal, view_proj, uv, tex, shadow_tex, shadow, shadow_info, splat, splat_mask, color, emission, gloss,
        eye, ambient, sun_dir, sun_color, lights, light_pos, light_color, light_dir, fog, fog_color;
    Bound bound;
    long view = -1;  // the view its frame uniforms were last set for
  };
  struct DepthProgram {
    explicit DepthProgram(bool instanced);
    GLuint id = 0;
    GLint model, shadow;
  };
  struct Lamp {
    float distance;
    const Light* light;
  };

  void draw_camera(const Camera& cam, int width, int height, bool first);
  void sky(const View& v, const Material& m, const Mat4& inverse_view_proj);
  void find_lights(const View& v);
  void set_frame_uniforms(LitProgram& p, const View& v);
  // The variant an item draws with, made current with its frame uniforms and the item's state.
  LitProgram& prepare(const Item& it, unsigned features);
  LitProgram& program_for(unsigned features);  // compiled on first use
  unsigned lamps_touching(const Sphere& bounds) const;  // a bit per lamp of the view's first eight
  void set_lamps(LitProgram& p, unsigned mask);
  void draw_casters(const View& v, Vec3 centre, float reach);
  // Whether a caster's shadow can show in the view: it spans a few texels of the shadow picture,
  // and its bounds swept along the light down to the ground meet the view.
  bool shadow_shows(const Sphere& bounds, const View& v) const;
  // Opaque copies of an instanced renderer the view sees: instance_matrices_[first, first + count).
  struct Batch {
    const GpuMesh* mesh;
    const Material* material;
    size_t first, count;
    Sphere bounds;
  };
  void collect(const Camera& cam, const View& v, std::vector<Item>& opaque, std::vector<Item>& blended);
  void add_mesh(const GpuMesh* mesh, const Mat4& model, const Material& m, const Sphere& bounds, float depth,
                std::vector<Item>& opaque, std::vector<Item>& blended);
  void set_state(LitProgram& p, const Item& it);  // material uniforms, sending only what changed
  void upload_instances(const std::vector<Mat4>& matrices);
  void draw_instanced(const GpuMesh& g, size_t first, size_t count);
  void draw_item(const Item& it);

  Engine& engine_;
  Textures& textures_;
  WorldText& texts_;  // the TextMesh signs, drawn with the blended items
  MeshCache meshes_;
  Particles particles_;
  HalfLayer half_;  // for piled-up smoke
  GpuMesh quad_;
  std::map<unsigned, std::unique_ptr<LitProgram>> lit_;  // by features
  DepthProgram depth_[2];                               // single, instanced
  LitProgram* current_ = nullptr;
  const View* view_ = nullptr;  // the camera's being drawn
  long view_serial_ = 0;
  GLuint bound_texture_ = 0;    // on unit 0, as the last item left it
  unsigned fog_features_ = 0;   // the scene's fog, as shader features
  GLuint empty_vao_ = 0;
  struct SkyProgram {
    GLuint id = 0;
    GLint inverse_view_proj, eye, zenith, horizon, sun_dir, sun_color, clouds, cloud_color;
  };
  SkyProgram sky_[2];  // clear, with clouds
  ShadowMap shadows_;
  bool shadow_on_ = false;
  const Light* sun_ = nullptr;  // the shown sun of this frame
  Vec3 sun_dir_, sun_color_;     // towards the sun; colour × intensity
  std::vector<Lamp> lamps_;     // nearest first
  struct LampData {
    float pos[4], color[4], dir[4];  // as the shader's u_light_pos, u_light_color, u_light_dir
  };
  std::vector<LampData> lamp_data_;  // the lamps_ that light the view
  float time_ = 0;              // seconds drawn, for the clouds' drift
  std::vector<Camera*> cameras_;
  std::vector<Item> opaque_, blended_;  // kept between frames for their storage
  std::vector<int> copies_;
  std::vector<Batch> batches_;
  std::vector<Mat4> instance_matrices_, shadow_matrices_;
  GLuint instance_vbo_ = 0;
  int draw_calls_ = 0;
  long frames_ = 0;
};

}  // namespace vk::gl
