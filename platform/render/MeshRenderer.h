#pragma once
// Draws a mesh with a material. The mesh is a built-in shape or a catalogue mesh (see Mesh.h);
// the material a catalogue material (see Material.h for shared materials and own copies).
//
// Dents: editable_mesh() gives the renderer its own copy of the vertices; after changing it call
// mesh_edited(). mesh_version() grows with every change of the drawn vertices, so the GL backend
// uploads again whenever it differs from the version it holds.
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace vk {

class MeshRenderer : public Renderer {
  VK_COMPONENT(MeshRenderer)
  std::string mesh;            // set it through set_mesh once created
  MaterialRef material_asset;  // "material" in scene files
  bool cast_shadows = true;

  static constexpr bool kUnique = true;
  void fields(FieldVisitor& v) override;
  void on_create() override;

  // The material drawn with: shared with every renderer of the same material until this one has
  // its own copy. Null when there is none.
  Material* shared_material() const { return material_.get(); }
  // This renderer's own copy (of the shared material, or of a plain white one), made on first use.
  Material& material();
  bool has_own_material() const { return own_material_; }
  // Draws with a shared catalogue material again; an unknown name draws none.
  void set_material(std::string_view name);
  void set_shared_material(std::shared_ptr<Material> material);

  // Changes the shape; drops any edited copy. An unknown name draws nothing and warns.
  void set_mesh(std::string_view name);
  // The vertices drawn: the own copy once there is one. Null when there is no mesh.
  const Mesh* mesh_data() const { return own_mesh_ ? own_mesh_.get() : shared_mesh_; }
  // The own copy, made on first use (empty when there is no mesh).
  Mesh& editable_mesh();
  void mesh_edited() { ++mesh_version_; }
  // Back to the shared mesh, undoing every edit.
  void reset_mesh();
  unsigned mesh_version() const { return mesh_version_; }

  std::optional<Sphere> world_bounds() const override;

 private:
  void resolve_mesh();

  std::shared_ptr<Material> material_;
  bool own_material_ = false;
  const Mesh* shared_mesh_ = nullptr;
  std::unique_ptr<Mesh> own_mesh_;
  unsigned mesh_version_ = 0;
  mutable unsigned bounds_version_ = ~0u;
  mutable Sphere bounds_;
};

}  // namespace vk
