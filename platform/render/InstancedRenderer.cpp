#include "platform/render/InstancedRenderer.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/render/RenderService.h"

namespace vk {

VK_REGISTER(InstancedRenderer);

void InstancedRenderer::fields(FieldVisitor& v) {
  Renderer::fields(v);
  v("mesh", mesh);
  v("material", material_asset);
  v("cast_shadows", cast_shadows);
}

void InstancedRenderer::on_create() {
  RenderService& rs = RenderService::get();
  mesh_ = mesh.empty() ? nullptr : rs.mesh(mesh);
  if (!mesh.empty() && !mesh_) log::warn(game_object().path() + ": InstancedRenderer: no mesh \"" + mesh + "\"");
  // A model part without a material of its own wears the one it was modelled with.
  material_ = rs.material(material_asset.empty() ? rs.part_material(mesh) : material_asset.name);
  stale_ = true;
}

void InstancedRenderer::set_instances(std::vector<Mat4> local) {
  local_ = std::move(local);
  stale_ = true;
}

void InstancedRenderer::refresh() const {
  const Mat4& at = transform().local_to_world();
  if (!stale_ && std::memcmp(at.m, placed_at_.m, sizeof at.m) == 0) return;
  placed_at_ = at;
  stale_ = false;
  world_.resize(local_.size());
  spheres_.resize(local_.size());
  Sphere local_bounds = mesh_ ? mesh_->bounds() : Sphere{};
  Vec3 lo{1e30f, 1e30f, 1e30f}, hi = -lo;
  for (size_t i = 0; i < local_.size(); ++i) {
    world_[i] = at * local_[i];
    spheres_[i] = transformed(local_bounds, world_[i]);
    const Sphere& s = spheres_[i];
    lo = {std::min(lo.x, s.center.x - s.radius), std::min(lo.y, s.center.y - s.radius),
          std::min(lo.z, s.center.z - s.radius)};
    hi = {std::max(hi.x, s.center.x + s.radius), std::max(hi.y, s.center.y + s.radius),
          std::max(hi.z, s.center.z + s.radius)};
  }
  bounds_ = {(lo + hi) * 0.5f, 0};
  for (const Sphere& s : spheres_) bounds_.radius = std::max(bounds_.radius, distance(bounds_.center, s.center) + s.radius);
}

const std::vector<Mat4>& InstancedRenderer::instances() const {
  refresh();
  return world_;
}

void InstancedRenderer::visible_instances(const Frustum& view, Vec3 eye, std::vector<int>& out) const {
  out.clear();
  refresh();
  for (size_t i = 0; i < spheres_.size(); ++i)
    if (view.sees(spheres_[i]) && within_draw_distance(spheres_[i], eye)) out.push_back(int(i));
}

std::optional<Sphere> InstancedRenderer::world_bounds() const {
  if (!mesh_ || mesh_->vertices.empty() || local_.empty()) return std::nullopt;
  refresh();
  return bounds_;
}

}  // namespace vk
