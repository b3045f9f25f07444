#pragma once
// Draws many copies of one mesh with one material: trees, fence posts, houses scattered over a
// map. Each copy is a placement relative to the renderer's object; a Scatter fills them at load.
// The set is one renderer for the visibility pass (bounds around every copy); the GL backend asks
// which copies a view sees and draws only those.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace vk {

class InstancedRenderer : public Renderer {
  VK_COMPONENT(InstancedRenderer)
  std::string mesh;
  MaterialRef material_asset;  // "material" in scene files
  bool cast_shadows = true;

  void fields(FieldVisitor& v) override;
  void on_create() override;

  // Placements relative to the object, replacing any before.
  void set_instances(std::vector<Mat4> local);
  size_t instance_count() const { return local_.size(); }
  // World matrices of the copies, following the object when it moves.
  const std::vector<Mat4>& instances() const;
  // Indices of the copies inside the frustum and within the draw distance of eye, nearest
  // first is not promised; out is cleared first.
  void visible_instances(const Frustum& view, Vec3 eye, std::vector<int>& out) const;

  const Mesh* mesh_data() const { return mesh_; }
  Material* shared_material() const { return material_.get(); }

  std::optional<Sphere> world_bounds() const override;

 private:
  void refresh() const;

  const Mesh* mesh_ = nullptr;
  std::shared_ptr<Material> material_;
  std::vector<Mat4> local_;
  mutable std::vector<Mat4> world_;
  mutable std::vector<Sphere> spheres_;  // of each copy, in world space
  mutable Sphere bounds_;
  mutable Mat4 placed_at_;  // the object's matrix the world copies were made for
  mutable bool stale_ = true;
};

}  // namespace vk
