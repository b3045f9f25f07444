#include "platform/render/RenderService.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/AssetDb.h"
#include "platform/core/FieldJson.h"
#include "platform/core/SceneBuilder.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace vk {
namespace {

// Reads a catalogue entry into a described thing, or throws SceneError naming the entry.
template <class T>
T read_entry(const AssetDb& assets, AssetKind kind, const std::string& name, const nlohmann::json& json) {
  std::string where = assets.where(kind, name) + ": ";
  T out;
  out.name = name;
  FieldReadContext ctx;
  ctx.assets = &assets;
  try {
    read_fields([&out](FieldVisitor& v) { out.fields(v); }, json, ctx);
  } catch (const FieldError& e) {
    throw SceneError(where + e.field + ": " + e.message);
  }
  if (std::string p = out.problem(); !p.empty()) throw SceneError(where + p);
  return out;
}

}  // namespace

RenderService::RenderService() {
  Engine& e = Engine::current();
  const AssetDb& assets = e.assets();
  for (auto& [name, json] : assets.section(AssetKind::Material))
    materials_[name] =
        std::make_shared<Material>(read_entry<Material>(assets, AssetKind::Material, name, json));
  for (auto& [name, json] : assets.section(AssetKind::Texture)) {
    TextureDesc t = read_entry<TextureDesc>(assets, AssetKind::Texture, name, json);
    try {
      t.locate(assets.dir());
    } catch (const std::invalid_argument& e) {
      throw SceneError(assets.where(AssetKind::Texture, name) + ": " + e.what());
    }
    textures_[name] = std::move(t);
  }
}

RenderService& RenderService::get() { return Engine::current().service<RenderService>(); }

std::shared_ptr<Material> RenderService::material(std::string_view name) const {
  auto it = materials_.find(name);
  return it == materials_.end() ? nullptr : it->second;
}

const TextureDesc* RenderService::texture(std::string_view name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : &it->second;
}

const Model& RenderService::model(std::string_view name) {
  if (auto it = models_.find(name); it != models_.end()) return it->second;
  const auto file = Engine::current().asset_dir() / "models" / (std::string(name) + ".glb");
  Model m;
  try {
    m = Model::load(file);
  } catch (const std::runtime_error& e) {
    throw SceneError(e.what());
  }
  for (const TextureDesc& t : m.textures) textures_.try_emplace(t.name, t);
  for (const Material& mat : m.materials)
    if (!materials_.count(mat.name)) materials_[mat.name] = std::make_shared<Material>(mat);
  return models_.emplace(std::string(name), std::move(m)).first->second;
}

std::string RenderService::part_material(std::string_view mesh) {
  auto split = split_part_name(mesh);
  if (!split) return {};
  const ModelPart* p = model(split->first).part(split->second);
  return p ? p->material : std::string();
}

const Mesh* RenderService::mesh(std::string_view name) {
  if (auto it = meshes_.find(name); it != meshes_.end()) return it->second.get();
  std::optional<Mesh> m = Mesh::primitive(name);  // a built-in name always means the shape
  if (auto split = split_part_name(name); !m && split) {
    const ModelPart* p = model(split->first).part(split->second);
    if (!p) return nullptr;
    m = p->mesh;
  }
  if (!m) {
    const AssetDb& assets = Engine::current().assets();
    const nlohmann::json* desc = assets.find(AssetKind::Mesh, name);
    if (!desc) return nullptr;
    try {
      m = desc->contains("heightfield") ? Mesh::from_height_field(*assets.height_field(name))
                                        : Mesh::from_json(*desc);
    } catch (const std::invalid_argument& e) {
      throw SceneError(assets.where(AssetKind::Mesh, name) + ": " + e.what());
    }
  }
  return meshes_.emplace(std::string(name), std::make_unique<Mesh>(std::move(*m))).first->second.get();
}

std::vector<RenderService::View> RenderService::views() const {
  std::vector<View> out;
  for (const Camera* c : cameras_) out.push_back({c->frustum(), c});
  return out;
}

bool RenderService::sees(const std::vector<View>& views, const Renderer& r) {
  std::optional<Sphere> bounds = r.world_bounds();
  int layer = r.game_object().layer;
  return bounds && std::any_of(views.begin(), views.end(), [&](const View& view) {
           return view.camera->draws_layer(layer) && view.frustum.sees(*bounds) &&
                  r.within_draw_distance(*bounds, view.camera->transform().position());
         });
}

bool RenderService::visible(const Renderer& r) const {
  if (tested_) return r.visible_;
  return r.is_active_and_enabled() && sees(views(), r);
}

void RenderService::end_frame() {
  // Only on_became_visible needs the pass; the painter culls for itself. With no component
  // listening, nothing is tested and is_visible() works its answer out when asked.
  tested_ = Engine::current().has_visibility_listeners();
  if (!tested_) return;
  const std::vector<View> views = this->views();
  // Decide first, call hooks after: a hook may show or hide renderers.
  std::vector<Ref<Renderer>> appeared;
  for (Renderer* r : renderers_) {
    bool seen = sees(views, *r);
    if (seen && !r->visible_) appeared.emplace_back(r);
    r->visible_ = seen;
  }
  for (Ref<Renderer>& r : appeared) {
    if (!r || !r->is_active_and_enabled()) continue;
    std::vector<Ref<Component>> receivers;
    for (auto& c : r->game_object().components()) receivers.emplace_back(c.get());
    for (auto& c : receivers)
      if (c && c->is_active_and_enabled()) c->on_became_visible();
  }
}

}  // namespace vk
