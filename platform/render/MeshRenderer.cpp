#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/render/RenderService.h"

namespace vk {

VK_REGISTER(MeshRenderer);

void MeshRenderer::fields(FieldVisitor& v) {
  Renderer::fields(v);
  v("mesh", mesh);
  v("material", material_asset);
  v("cast_shadows", cast_shadows);
}

void MeshRenderer::on_create() {
  resolve_mesh();
  // A model part without a material of its own wears the one it was modelled with.
  if (!material_)
    set_material(material_asset.empty() ? RenderService::get().part_material(mesh) : material_asset.name);
}

Material& MeshRenderer::material() {
  if (!own_material_) {
    auto copy = std::make_shared<Material>(material_ ? *material_ : Material{});
    copy->name = (material_ ? material_->name : std::string("Default")) + " (Instance)";
    material_ = std::move(copy);
    own_material_ = true;
  }
  return *material_;
}

void MeshRenderer::set_material(std::string_view name) {
  material_asset.name = name;
  set_shared_material(name.empty() ? nullptr : RenderService::get().material(name));
}

void MeshRenderer::set_shared_material(std::shared_ptr<Material> m) {
  material_ = std::move(m);
  // Makes the next material() call copy again instead of editing the shared object.
  own_material_ = false;
}

void MeshRenderer::set_mesh(std::string_view name) {
  mesh = name;
  resolve_mesh();
}

void MeshRenderer::resolve_mesh() {
  // Destroys the edited copy, so references from editable_mesh() end here, as they do in
  // reset_mesh().
  own_mesh_.reset();
  shared_mesh_ = mesh.empty() ? nullptr : RenderService::get().mesh(mesh);
  if (!mesh.empty() && !shared_mesh_)
    log::warn(game_object().path() + ": MeshRenderer: no mesh \"" + mesh + "\"");
  ++mesh_version_;
}

Mesh& MeshRenderer::editable_mesh() {
  if (!own_mesh_) {
    own_mesh_ = std::make_unique<Mesh>(shared_mesh_ ? *shared_mesh_ : Mesh{});
    ++mesh_version_;
  }
  return *own_mesh_;
}

void MeshRenderer::reset_mesh() {
  if (!own_mesh_) return;
  own_mesh_.reset();
  ++mesh_version_;
}

std::optional<Sphere> MeshRenderer::world_bounds() const {
  const Mesh* m = mesh_data();
  if (!m || m->vertices.empty()) return std::nullopt;
  // The cached sphere is in mesh space, so moving the object does not recompute it.
  if (bounds_version_ != mesh_version_) {
    bounds_ = m->bounds();
    bounds_version_ = mesh_version_;
  }
  Vec3 s = transform().lossy_scale();
  // The largest axis scale keeps the sphere enclosing: scale (1, −3, 2) triples the radius.
  float stretch = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  return Sphere{transform().transform_point(bounds_.center), bounds_.radius * stretch};
}

}  // namespace vk
