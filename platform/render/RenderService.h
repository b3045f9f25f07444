#pragma once
// Bookkeeping of the render state: the run's shared materials, textures and meshes from the
// catalogue, the shown cameras and renderers, and the visibility pass.
//
// Visibility: at the end of every frame each shown renderer's bounding sphere is tested against
// the view of every shown camera that draws the renderer's layer. A renderer seen now but not at
// the previous frame's end calls on_became_visible on the shown components of its object. It
// runs headless too, as game rules may depend on it, but only while some shown component
// listens for on_became_visible; otherwise a renderer's is_visible() is worked out when asked.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Geometry.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Model.h"
#include "platform/render/TextureDesc.h"

namespace vk {

class Camera;
class Renderer;

class RenderService : public Service {
 public:
  // Reads the catalogue's materials and textures; a bad entry throws SceneError naming it.
  RenderService();
  int frame_order() const override { return 90; }  // after the game's frame, as drawing is
  void end_frame() override;
  // Renderer::is_visible(): seen by a shown camera at the last frame's end, or now when the last
  // frame tested nothing.
  bool visible(const Renderer& r) const;

  static RenderService& get();  // the live engine's

  // The shared material of that name, kept for the whole run; null when the catalogue has none.
  std::shared_ptr<Material> material(std::string_view name) const;
  const TextureDesc* texture(std::string_view name) const;
  // A built-in shape or a catalogue mesh, built on first use; null when neither. A bad catalogue
  // mesh throws SceneError naming it.
  const Mesh* mesh(std::string_view name);
  // The model assets/models/<name>.glb, read on first use together with its materials and
  // textures (a catalogue entry of the same name wins: the model's paint is the garage's).
  // Throws SceneError when the file is missing or broken.
  const Model& model(std::string_view name);
  // The material a model part ("velkor#BODY") is drawn with; empty for any other mesh name.
  std::string part_material(std::string_view mesh);

  const std::vector<Renderer*>& renderers() const { return renderers_; }
  const std::vector<Camera*>& cameras() const { return cameras_; }  // in the order they were shown

  // Renderers and cameras report themselves as they are shown and hidden.
  void track(Renderer& r) { renderers_.push_back(&r); }
  void untrack(Renderer& r) { std::erase(renderers_, &r); }
  void track(Camera& c) { cameras_.push_back(&c); }
  void untrack(Camera& c) { std::erase(cameras_, &c); }

 private:
  std::map<std::string, std::shared_ptr<Material>, std::less<>> materials_;
  std::map<std::string, TextureDesc, std::less<>> textures_;
  std::map<std::string, std::unique_ptr<Mesh>, std::less<>> meshes_;
  std::map<std::string, Model, std::less<>> models_;
  struct View {
    Frustum frustum;
    const Camera* camera;
  };
  std::vector<View> views() const;
  static bool sees(const std::vector<View>& views, const Renderer& r);

  std::vector<Renderer*> renderers_;
  std::vector<Camera*> cameras_;
  bool tested_ = false;  // whether the last frame's end tested the renderers
};

}  // namespace vk
