#include "platform/render/Scatter.h"

#include <cmath>
#include <map>

#include "platform/core/AssetDb.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldJson.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneBuilder.h"
#include "platform/render/InstancedRenderer.h"
#include "platform/render/Terrain.h"

namespace vk {

VK_REGISTER(Scatter);

using nlohmann::json;

namespace {

// SplitMix64: a layout that is the same everywhere and leaves the engine's random sequence alone.
struct Layout {
  std::uint64_t state;
  std::uint64_t next() {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  float in(Vec2 range) { return range.x + (range.y - range.x) * float(next() >> 40) / float(1 << 24); }
};

Vec3 vec3_or(const json& node, const char* key, Vec3 fallback) {
  auto it = node.find(key);
  if (it == node.end() || !it->is_array() || it->size() != 3) return fallback;
  return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

// A mesh renderer of the prefab and where it sits relative to the prefab's root.
struct Part {
  Mat4 local;
  const json* fields;
};

// The root's own position and rotation give way to each copy's, as for an instance. A prefab
// instance inside would be built whole with every copy's colliders, renderers and all, so it is
// refused.
void find_parts(const json& node, const Mat4& at, bool root, const std::string& file, std::vector<Part>& out) {
  if (node.contains("prefab")) throw SceneError(file + ": a scattered prefab cannot hold prefab instances");
  Vec3 s = vec3_or(node, "scale", Vec3::one());
  Mat4 here = root ? at : at * Mat4::trs(vec3_or(node, "position", {}), Quat::euler(vec3_or(node, "rotation", {})), s);
  static const json kNoFields = json::object();
  if (auto cs = node.find("components"); cs != node.end() && cs->is_array())
    for (const json& c : *cs)
      if (c.value("type", "") == "MeshRenderer") out.push_back({here, c.contains("fields") ? &c["fields"] : &kNoFields});
  if (auto ch = node.find("children"); ch != node.end() && ch->is_array())
    for (const json& c : *ch) find_parts(c, here, false, file, out);
}

// The prefab without its mesh renderers, and without the objects left empty; null when nothing is left.
json without_renderers(const json& node) {
  json out = node;
  if (auto cs = out.find("components"); cs != out.end() && cs->is_array()) {
    json kept = json::array();
    for (const json& c : *cs)
      if (!c.is_object() || c.value("type", "") != "MeshRenderer") kept.push_back(c);
    *cs = kept;
    if (kept.empty()) out.erase("components");
  }
  if (auto ch = out.find("children"); ch != out.end() && ch->is_array()) {
    json kept = json::array();
    for (const json& c : *ch)
      if (json k = without_renderers(c); !k.is_null()) kept.push_back(std::move(k));
    *ch = kept;
    if (kept.empty()) out.erase("children");
  }
  return out.contains("components") || out.contains("children") ? out : json();
}

}  // namespace

void Scatter::fields(FieldVisitor& v) {
  v("prefab", prefab);
  v("seed", seed);
  v("count", count);
  v("area", area);
  v("yaw", yaw);
  v("scale", scale);
  v("points", points);
  v("ground", ground);
  v("colliders", colliders);
  v("cell", cell);
  v("max_draw_distance", max_draw_distance);
}

void Scatter::on_create() {
  if (prefab.empty()) return;
  lay_out();
  build_renderers();
  if (colliders) build_colliders();
}

void Scatter::lay_out() {
  std::string where = game_object().path() + ": Scatter.";
  if (points.size() % 5) throw SceneError(where + "points: expected (x, y, z, yaw, scale) quintuples");
  copies_.clear();
  for (size_t i = 0; i + 4 < points.size(); i += 5)
    copies_.push_back({{points[i], points[i + 1], points[i + 2]}, points[i + 3], points[i + 4]});
  Layout layout{std::uint64_t(std::int64_t(seed))};
  for (int i = 0; i < count; ++i) {
    Vec3 p{layout.in({-area.x / 2, area.x / 2}), 0, layout.in({-area.y / 2, area.y / 2})};
    float turn = layout.in(yaw);
    copies_.push_back({p, turn, layout.in(scale)});
  }
  if (!ground) return;
  ground->load_field();
  const Transform& t = transform();
  for (Copy& c : copies_) {
    Vec3 w = t.transform_point(c.position);
    c.position = t.inverse_transform_point({w.x, ground->sample_height(w) + c.position.y, w.z});
  }
}

void Scatter::build_renderers() {
  const AssetDb& assets = engine().assets();
  std::string file = assets.prefab_file(prefab.name).string();
  std::vector<Part> parts;
  find_parts(assets.prefab(prefab.name), Mat4{}, true, file, parts);
  if (parts.empty() || copies_.empty()) return;
  Vec3 root_scale = vec3_or(assets.prefab(prefab.name), "scale", Vec3::one());
  float size = cell > 0 ? cell : 1e9f;
  std::map<std::pair<int, int>, std::vector<Mat4>> cells;  // the copies' root matrices by cell
  for (const Copy& c : copies_) {
    std::pair<int, int> key{int(std::floor(c.position.x / size)), int(std::floor(c.position.z / size))};
    cells[key].push_back(Mat4::trs(c.position, Quat::euler(0, c.yaw, 0), root_scale * c.scale));
  }
  for (auto& [key, roots] : cells) {
    // Filled before it joins the scene, so the renderers are created with their fields read.
    std::vector<std::unique_ptr<GameObject>> one;
    one.push_back(std::make_unique<GameObject>(prefab.name + " cell " + std::to_string(key.first) + " " +
                                               std::to_string(key.second)));
    GameObject* holder = one.front().get();
    holder->layer = game_object().layer;
    holder->set_parent(&game_object(), false);
    for (const Part& part : parts) {
      auto* r = holder->add_component<InstancedRenderer>();
      FieldReadContext ctx;
      ctx.assets = &assets;
      try {
        read_fields([r](FieldVisitor& v) { r->fields(v); }, *part.fields, ctx);
      } catch (const FieldError& e) {
        throw SceneError(file + ": MeshRenderer." + e.field + ": " + e.message);
      }
      if (max_draw_distance > 0) r->max_draw_distance = max_draw_distance;
      std::vector<Mat4> placed;
      placed.reserve(roots.size());
      for (const Mat4& m : roots) placed.push_back(m * part.local);
      r->set_instances(std::move(placed));
    }
    engine().adopt(std::move(one));
  }
}

void Scatter::build_colliders() {
  const AssetDb& assets = engine().assets();
  json rest = without_renderers(assets.prefab(prefab.name));
  if (rest.is_null()) return;
  std::string file = assets.prefab_file(prefab.name).string();
  Vec3 root_scale = vec3_or(rest, "scale", Vec3::one());
  for (const Copy& c : copies_) {
    SceneBuilder builder(assets, &engine());
    auto objects = builder.build_tree(rest, file);
    GameObject* root = objects.front().get();
    root->name = prefab.name;
    root->set_parent(&game_object(), false);
    root->transform().set_local_position(c.position);
    root->transform().set_local_rotation(Quat::euler(0, c.yaw, 0));
    root->transform().set_local_scale(root_scale * c.scale);
    engine().adopt(std::move(objects));
  }
}

}  // namespace vk
