#include "platform/core/SceneBuilder.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "platform/core/AssetDb.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldJson.h"
#include "platform/core/JsonText.h"
#include "platform/core/Registry.h"

namespace vk {

using nlohmann::json;

namespace {

// Where a piece of data came from, for messages and for resolving root paths.
struct Origin {
  std::string file;
  GameObject* doc_root = nullptr;  // a prefab's root; null inside a scene document
};

// A reference read in the first pass. The owner is the start for "./" and "../" paths, the origin
// decides which root a plain path starts from, and where is the finished message prefix, since the
// field name is no longer at hand when the path is resolved.
struct PendingRef {
  RefSlot slot;
  std::string path;
  GameObject* owner;
  Origin origin;
  std::string where;
};

// A handler binding whose target and argument are still to be checked. It points at the binding to
// fill in but keeps its own copy of the JSON description.
struct PendingBinding {
  HandlerBinding* binding;
  json desc;
  GameObject* owner;
  Origin origin;
  std::string where;
};

// Objects inside one another, counted across prefab instances: deeper is a broken or hostile file,
// refused before it is built (building recurses).
constexpr int kMaxObjectDepth = 256;

const std::set<std::string> kObjectKeys = {"name", "tag", "layer", "active", "position", "rotation",
                                           "scale", "components", "children"};
const std::set<std::string> kInstanceKeys = {"prefab", "name",       "tag",      "layer",   "active",
                                             "position", "rotation", "scale", "components", "children",
                                             "override"};
// The keys of a plain instance: its prefab's contents as they are, only the header changed.
const std::set<std::string> kPlainInstanceKeys = {"prefab", "name",     "tag",      "layer",
                                                  "active", "position", "rotation", "scale"};
// An override cannot add children or change the prefab. Its "components" is an object keyed by
// type, not the array used elsewhere.
const std::set<std::string> kOverrideKeys = {"name", "tag", "layer", "active", "position", "rotation",
                                             "scale", "components"};

}  // namespace

struct SceneBuilder::Impl {
  const AssetDb& assets;
  const Engine* engine;
  std::vector<std::unique_ptr<GameObject>> built;
  std::vector<GameObject*> scene_roots;
  std::vector<PendingRef> refs;
  std::vector<PendingBinding> bindings;
  std::vector<std::string> prefab_stack;
  int depth = 0;    // of the object whose contents are being built
  int deepest = 0;  // the deepest depth reached so far

  // What the first full build of each prefab in this load showed: whether later plain instances
  // in hidden subtrees may be left as stubs.
  struct PrefabFacts {
    size_t components = 0;       // in its contents, nested stubs' reserved ones included
    bool self_contained = true;  // no reference leaves it, so its contents build alike anywhere
    int height = 0;              // levels of objects it holds, for the nesting limit
    std::vector<std::string> root_types;  // of its root's components, in order
    std::shared_ptr<const std::vector<std::unique_ptr<Component>>> kinds;
  };
  std::map<std::string, PrefabFacts, std::less<>> prefab_facts;
  bool stubs_allowed = false;
  bool stub_built_late = false;  // contents added after their place in the build order
  bool lenient = false;          // building a stub: a reference that finds nothing is left empty
  // Components that overrides of stubs were checked into; references resolve into them.
  std::vector<std::unique_ptr<Component>> scratch;

  Impl(const AssetDb& a, const Engine* e) : assets(a), engine(e) {}

  // obj may be null when the error comes before there is an object to name; the message then says
  // "(document)".
  [[noreturn]] void fail(const Origin& o, const GameObject* obj, const std::string& msg) {
    throw SceneError(o.file + ": " + (obj ? obj->path() : std::string("(document)")) + ": " + msg);
  }

  static Vec3 vec3(const json& j, const char* what, const std::function<void(const std::string&)>& bad) {
    Vec3 v;
    if (!j.is_array() || j.size() != 3 || !json_float(j[0], v.x) || !json_float(j[1], v.y) || !json_float(j[2], v.z))
      bad(std::string(what) + ": expected an array of 3 numbers a float can hold");
    return v;
  }

  // Links parent and child both ways with plain pointers; ownership goes to built, not to the
  // parent.
  GameObject* make(std::string name, GameObject* parent) {
    auto o = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = o.get();
    if (parent) {
      raw->parent_ = parent;
      parent->children_.push_back(raw);
    }
    built.push_back(std::move(o));
    return raw;
  }

  void check_keys(const json& j, const std::set<std::string>& allowed, const Origin& o, const GameObject* obj) {
    for (auto& [k, _] : j.items())
      if (!allowed.count(k)) fail(o, obj, "unknown key \"" + k + "\"");
  }

  // Name, tag, layer, active and transform: shared by objects, prefab instances and overrides.
  void apply_header(GameObject& g, const json& j, const Origin& o) {
    auto bad = [&](const std::string& m) { fail(o, &g, m); };
    if (auto it = j.find("name"); it != j.end()) {
      if (!it->is_string()) bad("name: expected a string");
      g.name = it->get<std::string>();
      path_owner = nullptr;
    }
    if (auto it = j.find("tag"); it != j.end()) {
      if (!it->is_string()) bad("tag: expected a string");
      g.tag = it->get<std::string>();
    }
    if (auto it = j.find("layer"); it != j.end()) {
      int layer = -1;
      if (!json_int(*it, layer) || layer < 0 || layer > 31) bad("layer: expected 0-31");
      g.layer = layer;
    }
    if (auto it = j.find("active"); it != j.end()) {
      if (!it->is_boolean()) bad("active: expected true or false");
      g.active_self_ = it->get<bool>();
    }
    Transform& t = g.transform();
    if (auto it = j.find("position"); it != j.end()) t.set_local_position(vec3(*it, "position", bad));
    if (auto it = j.find("rotation"); it != j.end()) t.set_local_euler_angles(vec3(*it, "rotation", bad));
    if (auto it = j.find("scale"); it != j.end()) t.set_local_scale(vec3(*it, "scale", bad));
  }

  // Used only while the fields are read: o and where_prefix outlive it.
  FieldReadContext context(GameObject& g, const Origin& o, const std::string& where_prefix) {
    FieldReadContext ctx;
    ctx.assets = &assets;
    ctx.on_ref = [this, &g, &o, &where_prefix](const RefSlot& s, const std::string& path, const std::string& field) {
      refs.push_back(PendingRef{s, path, &g, o, where_prefix + field});
    };
    ctx.on_binding = [this, &g, &o, &where_prefix](HandlerBinding& b, const json& desc, const std::string& field) {
      bindings.push_back(PendingBinding{&b, desc, &g, o, where_prefix + field});
    };
    return ctx;
  }

  // The path of the object whose components are being read: worked out once for all of them.
  const GameObject* path_owner = nullptr;
  std::string path_text;
  const std::string& path_of(const GameObject& g) {
    if (&g != path_owner) {
      path_owner = &g;
      path_text = g.path();
    }
    return path_text;
  }

  void read_component_fields(GameObject& g, Component& c, const json& fields, const Origin& o) {
    std::string prefix = o.file + ": " + path_of(g) + ": " + c.type_name() + ".";
    FieldReadContext ctx = context(g, o, prefix);
    if (json_depth(fields) > kMaxValueDepth + 1)
      throw SceneError(prefix + "fields: a value nested deeper than " + std::to_string(kMaxValueDepth) + " levels");
    try {
      read_fields([&c](FieldVisitor& v) { c.fields(v); }, fields, ctx);
    } catch (const FieldError& e) {
      throw SceneError(prefix + e.field + ": " + e.message);
    }
  }

  void add_component(GameObject& g, const json& j, const Origin& o) {
    if (!j.is_object()) fail(o, &g, "components: expected objects {type, enabled, fields}");
    for (auto& [k, _] : j.items())
      if (k != "type" && k != "enabled" && k != "fields") fail(o, &g, "component: unknown key \"" + k + "\"");
    auto t = j.find("type");
    if (t == j.end() || !t->is_string()) fail(o, &g, "component: \"type\" must be a string");
    const ComponentType* type = Registry::get().find(t->get<std::string>());
    if (!type) fail(o, &g, "unknown component type \"" + t->get<std::string>() + "\"");
    if (type->unique)
      for (auto& c : g.components())
        if (type->name == c->type_name()) fail(o, &g, "duplicate " + type->name + " component: an object has at most one");
    std::unique_ptr<Component> c = type->create();
    Component& ref = *c;
    c->object_ = &g;  // not attach(): the engine takes the object in, orders and all
    g.components_.push_back(std::move(c));
    if (auto e = j.find("enabled"); e != j.end()) {
      if (!e->is_boolean()) fail(o, &g, type->name + ".enabled: expected true or false");
      ref.enabled_ = e->get<bool>();
    }
    if (auto f = j.find("fields"); f != j.end()) read_component_fields(g, ref, *f, o);
  }

  void add_contents(GameObject& g, const json& j, const Origin& o) {
    if (auto it = j.find("components"); it != j.end()) {
      if (!it->is_array()) fail(o, &g, "components: expected an array");
      for (const json& c : *it) add_component(g, c, o);
    }
    if (auto it = j.find("children"); it != j.end()) {
      if (!it->is_array()) fail(o, &g, "children: expected an array");
      if (!it->empty() && depth >= kMaxObjectDepth)
        fail(o, &g, "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
      deepest = std::max(deepest, ++depth);
      for (const json& c : *it) build_object(c, &g, o);
      --depth;
    }
  }

  GameObject* build_object(const json& j, GameObject* parent, const Origin& o) {
    // There is no object yet, so the message names the parent.
    if (!j.is_object()) fail(o, parent, "expected an object description");
    if (j.contains("prefab")) return build_instance(j, parent, o);
    GameObject* g = make("GameObject", parent);
    apply_header(*g, j, o);
    // Checked after the header so that an unknown key is reported under the object's own name, not
    // under the default "GameObject".
    check_keys(j, kObjectKeys, o, g);
    add_contents(*g, j, o);
    return g;
  }

  // Each prefab's file name, made once per build rather than once per instance.
  std::map<std::string, std::string, std::less<>> prefab_files;
  const std::string& prefab_file(std::string_view name) {
    auto it = prefab_files.find(name);
    if (it == prefab_files.end()) it = prefab_files.emplace(std::string(name), assets.prefab_file(name).string()).first;
    return it->second;
  }

  GameObject* build_prefab_root(std::string_view name, GameObject* parent, const Origin& from, GameObject* at) {
    for (auto& s : prefab_stack)
      if (s == name) fail(from, at, "prefab \"" + std::string(name) + "\" contains itself");
    const json* doc;
    try {
      doc = &assets.prefab(name);
    } catch (const SceneError& e) {
      fail(from, at, e.what());
    }
    prefab_stack.emplace_back(name);
    GameObject* root = build_root(*doc, std::string(name), parent, prefab_file(name));
    prefab_stack.pop_back();
    return root;
  }

  // A prefab-shaped document: one root object whose paths resolve from itself.
  GameObject* build_root(const json& doc, std::string name, GameObject* parent, const std::string& file) {
    Origin inner{file, nullptr};
    if (!doc.is_object() || doc.contains("prefab")) throw SceneError(inner.file + ": expected one root object");
    GameObject* root = make(std::move(name), parent);
    inner.doc_root = root;
    apply_header(*root, doc, inner);
    check_keys(doc, kObjectKeys, inner, root);
    add_contents(*root, doc, inner);
    return root;
  }

  static bool leaves_prefab(std::string_view path) {
    if (path.starts_with('/')) return true;
    for (size_t at = 0; at <= path.size();) {
      size_t slash = std::min(path.find('/', at), path.size());
      if (path.substr(at, slash - at) == "..") return true;
      at = slash + 1;
    }
    return false;
  }

  void note_full_build(const std::string& prefab, size_t first_object, size_t first_ref, size_t first_binding,
                       int height) {
    if (prefab_facts.count(prefab)) return;
    PrefabFacts f;
    f.height = height;
    for (auto& c : built[first_object]->components_) f.root_types.emplace_back(c->type_name());
    auto kinds = std::make_shared<std::vector<std::unique_ptr<Component>>>();
    auto add_kind = [&kinds](const Component& c) {
      for (auto& k : *kinds)
        if (std::string_view(k->type_name()) == c.type_name()) return;
      kinds->push_back(Registry::get().find(c.type_name())->create());
    };
    for (size_t i = first_object; i < built.size(); ++i) {
      for (auto& c : built[i]->components_) add_kind(*c);
      if (built[i]->stub_ && built[i]->stub_->kinds)
        for (auto& k : *built[i]->stub_->kinds) add_kind(*k);
    }
    f.kinds = std::move(kinds);
    for (size_t i = first_object; i < built.size(); ++i)
      f.components += built[i]->components_.size() + (built[i]->stub_ ? built[i]->stub_->components : 0);
    for (size_t i = first_ref; i < refs.size(); ++i) f.self_contained = f.self_contained && !leaves_prefab(refs[i].path);
    for (size_t i = first_binding; i < bindings.size(); ++i)
      for (const char* key : {"target", "arg"})
        if (auto v = bindings[i].desc.find(key); v != bindings[i].desc.end() && v->is_string())
          f.self_contained = f.self_contained && !leaves_prefab(v->get_ref<const std::string&>());
    prefab_facts.emplace(prefab, f);
  }

  bool hidden(const json& instance, const GameObject* parent) const {
    if (auto a = instance.find("active"); a != instance.end() && *a == false) return true;
    for (const GameObject* q = parent; q; q = q->parent_)
      if (!q->active_self_) return true;
    return false;
  }

  // The override a stub may carry: fields of its root's components, and nothing that the root's
  // place does not fix (references relative to it, no bindings).
  static const json* root_fields_override(const json& j, const PrefabFacts& facts) {
    auto ov = j.find("override");
    if (ov == j.end()) return nullptr;
    if (!ov->is_object() || ov->size() != 1) return nullptr;
    auto root = ov->find("");
    if (root == ov->end() || !root->is_object() || root->size() != 1) return nullptr;
    auto comps = root->find("components");
    if (comps == root->end() || !comps->is_object()) return nullptr;
    for (auto& [type, fields] : comps->items())
      if (std::find(facts.root_types.begin(), facts.root_types.end(), type) == facts.root_types.end()) return nullptr;
    return &*comps;
  }

  // A plain instance, or one that only sets fields of its root's components, in a hidden subtree,
  // of a prefab already built and checked in this load, is made as its root alone; its contents
  // wait until it is shown or looked into. The override is checked now, into scratch components.
  GameObject* try_stub(const std::string& prefab, const json& j, GameObject* parent, const Origin& o) {
    if (!stubs_allowed) return nullptr;
    auto facts = prefab_facts.find(prefab);
    if (facts == prefab_facts.end() || !facts->second.self_contained ||
        depth + facts->second.height > kMaxObjectDepth)
      return nullptr;
    const json* override_fields = nullptr;
    for (auto& [k, _] : j.items())
      if (!kPlainInstanceKeys.count(k)) {
        if (k != "override" || o.doc_root) return nullptr;
        if (!(override_fields = root_fields_override(j, facts->second))) return nullptr;
      }
    if (!hidden(j, parent)) return nullptr;
    GameObject* root = make(prefab, parent);
    apply_header(*root, assets.prefab(prefab), Origin{prefab_file(prefab), root});
    apply_header(*root, j, o);
    auto stub = std::make_unique<PrefabStub>(
        PrefabStub{prefab, facts->second.components, 0, nullptr, facts->second.kinds,
                   [this](GameObject& g) { build_stub_late(g); }});
    if (override_fields) {
      const size_t first_ref = refs.size(), first_binding = bindings.size();
      for (auto& [type, fields] : override_fields->items()) {
        scratch.push_back(Registry::get().find(type)->create());
        scratch.back()->object_ = root;
        read_component_fields(*root, *scratch.back(), fields, o);
      }
      bool fixed = bindings.size() == first_binding;
      for (size_t i = first_ref; i < refs.size(); ++i) fixed = fixed && refs[i].path.starts_with('.');
      if (!fixed) {  // built in full after all
        refs.resize(first_ref);
        bindings.resize(first_binding);
        if (parent) parent->children_.pop_back();
        built.pop_back();
        path_owner = nullptr;
        return nullptr;
      }
      stub->override = std::make_shared<const StubOverride>(StubOverride{j["override"], o.file});
    }
    root->stub_ = std::move(stub);
    return root;
  }

  void build_contents(GameObject& root, const std::string& prefab) {
    prefab_stack.push_back(prefab);
    Origin inner{prefab_file(prefab), &root};
    add_contents(root, assets.prefab(prefab), inner);
    prefab_stack.pop_back();
  }

  // A reference of this load reaches into a stub: build it now and put the build order right at
  // the end.
  void build_stub_late(GameObject& g) {
    std::unique_ptr<PrefabStub> stub = std::move(g.stub_);
    build_stub_contents(g, *stub);
    stub_built_late = true;
  }

  void build_stub_contents(GameObject& root, const PrefabStub& stub) {
    build_contents(root, stub.prefab);
    if (stub.override)
      for (auto& [path, desc] : stub.override->desc.items())
        apply_override(root, path, desc, Origin{stub.override->file, nullptr});
  }

  // Parents before children, children in order: the order objects are made in by an eager build.
  void restore_build_order() {
    std::unordered_map<const GameObject*, size_t> rank;
    for (auto& o : built) rank.emplace(o.get(), 0);
    size_t next = 0;
    auto visit = [&rank, &next](auto& self, const GameObject* g) -> void {
      rank[g] = next++;
      for (const GameObject* c : g->children_) self(self, c);
    };
    for (auto& o : built)
      if (!o->parent_ || !rank.count(o->parent_)) visit(visit, o.get());
    std::stable_sort(built.begin(), built.end(), [&rank](const auto& a, const auto& b) { return rank[a.get()] < rank[b.get()]; });
  }

  GameObject* build_instance(const json& j, GameObject* parent, const Origin& o) {
    auto p = j.find("prefab");
    if (!p->is_string()) fail(o, parent, "prefab: expected a prefab name");
    const std::string& prefab = p->get_ref<const std::string&>();
    if (GameObject* stub = try_stub(prefab, j, parent, o)) return stub;
    const size_t first_object = built.size(), first_ref = refs.size(), first_binding = bindings.size();
    const int deepest_before = std::exchange(deepest, depth);
    GameObject* root = build_prefab_root(prefab, parent, o, parent);
    note_full_build(prefab, first_object, first_ref, first_binding, deepest - depth);
    deepest = std::max(deepest, deepest_before);
    apply_header(*root, j, o);
    check_keys(j, kInstanceKeys, o, root);
    add_contents(*root, j, o);
    if (auto ov = j.find("override"); ov != j.end()) {
      if (!ov->is_object()) fail(o, root, "override: expected an object of paths");
      for (auto& [path, desc] : ov->items()) apply_override(*root, path, desc, o);
    }
    return root;
  }

  // An empty path means the prefab's root. Each component entry is the fields object itself,
  // without the type, enabled and fields wrapper that add_component reads.
  void apply_override(GameObject& root, const std::string& path, const json& desc, const Origin& o) {
    GameObject* g = path.empty() ? &root : root.find_child(path);
    if (!g) fail(o, &root, "override: no object \"" + path + "\" in the prefab");
    if (!desc.is_object()) fail(o, g, "override: expected an object");
    check_keys(desc, kOverrideKeys, o, g);
    apply_header(*g, desc, o);
    auto comps = desc.find("components");
    if (comps == desc.end()) return;
    if (!comps->is_object()) fail(o, g, "override components: expected {\"Type\": {fields}}");
    for (auto& [type, fields] : comps->items()) {
      Component* target = nullptr;
      // With several components of one type, the first one attached is changed.
      for (auto& c : g->components())
        if (type == c->type_name()) {
          target = c.get();
          break;
        }
      if (!target) fail(o, g, "override: the object has no " + type + " component");
      read_component_fields(*g, *target, fields, o);
    }
  }

  GameObject* resolve(const std::string& path, GameObject* owner, const Origin& o) {
    // Follows one path part at a time. Empty parts and "." stay in place, so "A//B" equals "A/B";
    // a missing child or a ".." above a root gives null and ends the walk.
    auto walk = [](GameObject* from, std::string_view rest) -> GameObject* {
      while (from && !rest.empty()) {
        size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        if (part == "..")
          from = from->parent();
        else if (part != "." && !part.empty())
          from = from->find_child(part);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
      }
      return from;
    };
    if (path == "." || path.starts_with("./") || path.starts_with("../")) return walk(owner, path);
    std::string_view rest = path;
    bool from_scene = rest.starts_with('/');
    if (from_scene) rest.remove_prefix(1);
    // Starts at the prefab's root object itself, so the path leaves out the root's name.
    if (!from_scene && o.doc_root) return walk(o.doc_root, rest);
    size_t slash = rest.find('/');
    std::string_view first = rest.substr(0, slash);
    std::string_view tail = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    // Here the first part names a root: "/Hall/Door" looks for a root "Hall" and walks "Door" from
    // it. If one "Hall" has no "Door", the next root of that name is tried. The document's own
    // roots go before the live scene's.
    for (GameObject* r : scene_roots)
      if (r->name == first)
        if (GameObject* hit = walk(r, tail)) return hit;
    if (engine)
      for (GameObject* r : engine->roots())
        if (r->name == first)
          if (GameObject* hit = walk(r, tail)) return hit;
    return nullptr;
  }

  // By index: resolving can build a stub, which adds references.
  void resolve_all() {
    for (size_t i = 0; i < refs.size(); ++i) {
      PendingRef r = refs[i];
      GameObject* target = resolve(r.path, r.owner, r.origin);
      if (!target && lenient) continue;
      if (!target) throw SceneError(r.where + ": dangling reference \"" + r.path + "\"");
      if (!r.slot.assign(r.slot.ref, target) && !lenient)
        throw SceneError(r.where + ": object \"" + r.path + "\" has no " + r.slot.target + " component");
    }
    for (size_t i = 0; i < bindings.size(); ++i) {
      PendingBinding b = bindings[i];
      resolve_binding(b);
    }
    if (std::exchange(stub_built_late, false)) restore_build_order();
  }

  void resolve_binding(PendingBinding& p) {
    HandlerBinding& b = *p.binding;
    auto bad = [&](const std::string& m) -> void { throw SceneError(p.where + ": " + m); };
    auto t = p.desc.find("target");
    if (t == p.desc.end() || !t->is_string()) bad("target: expected an object path");
    GameObject* target = resolve(t->get<std::string>(), p.owner, p.origin);
    if (!target) bad("dangling reference \"" + t->get<std::string>() + "\"");
    b.target = Ref<GameObject>(target);
    if (!b.target_component()) bad("object \"" + t->get<std::string>() + "\" has no " + b.component + " component");
    const ComponentType* type = Registry::get().find(b.component);
    const HandlerInfo* h = type ? type->handler(b.handler) : nullptr;
    if (!h) bad(b.component + " has no handler \"" + b.handler + "\"");
    auto a = p.desc.find("arg");
    if (b.dynamic) {
      if (h->arg != ArgType::Float && h->arg != ArgType::Int && h->arg != ArgType::Bool)
        bad(b.component + "." + b.handler + " takes " + arg_type_name(h->arg) + ", not a widget value");
      if (a != p.desc.end()) bad("arg: a dynamic binding takes the widget's value");
      return;
    }
    if (h->arg == ArgType::None) {
      if (a != p.desc.end()) bad(b.component + "." + b.handler + " takes no argument");
      return;
    }
    if (a == p.desc.end()) bad(b.component + "." + b.handler + " takes " + arg_type_name(h->arg));
    switch (h->arg) {
      case ArgType::Int: {
        int v;
        if (!json_int(*a, v)) bad("arg: expected an integer an int can hold");
        b.arg = v;
        break;
      }
      case ArgType::Float: {
        float v;
        if (!json_float(*a, v)) bad("arg: expected a number a float can hold");
        b.arg = v;
        break;
      }
      case ArgType::Bool:
        if (!a->is_boolean()) bad("arg: expected true or false");
        b.arg = a->get<bool>();
        break;
      case ArgType::String:
        if (!a->is_string()) bad("arg: expected a string");
        b.arg = a->get<std::string>();
        break;
      case ArgType::Object: {
        if (!a->is_string()) bad("arg: expected an object path");
        GameObject* o = resolve(a->get<std::string>(), p.owner, p.origin);
        if (!o) bad("arg: dangling reference \"" + a->get<std::string>() + "\"");
        b.arg = o;
        break;
      }
      case ArgType::None: break;
    }
  }
};

SceneBuilder::SceneBuilder(const AssetDb& assets, const Engine* engine)
    : impl_(std::make_unique<Impl>(assets, engine)) {}
// Defined here because the header only declares Impl, and unique_ptr needs the full type to delete
// it.
SceneBuilder::~SceneBuilder() = default;

std::vector<std::unique_ptr<GameObject>> SceneBuilder::build_scene(const json& doc, const std::string& file) {
  Impl& m = *impl_;
  Origin o{file, nullptr};
  if (!doc.is_object()) throw SceneError(file + ": expected a scene object {\"objects\": [...]}");
  for (auto& [k, _] : doc.items())
    if (k != "objects" && k != "name") throw SceneError(file + ": unknown key \"" + k + "\"");
  auto objs = doc.find("objects");
  if (objs == doc.end() || !objs->is_array()) throw SceneError(file + ": \"objects\" must be an array");
  m.stubs_allowed = m.engine != nullptr;
  for (const json& j : *objs) m.scene_roots.push_back(m.build_object(j, nullptr, o));
  m.resolve_all();
  for (auto& g : m.built)
    if (g->stub_) g->stub_->build_in_loader = nullptr;  // the engine builds it from now on
  return std::move(m.built);
}

// "(instantiate)" stands in for a file name in errors raised before the prefab's own file is
// known, such as an unknown prefab name.
std::vector<std::unique_ptr<GameObject>> SceneBuilder::build_prefab(std::string_view name) {
  Impl& m = *impl_;
  m.build_prefab_root(name, nullptr, Origin{"(instantiate)", nullptr}, nullptr);
  m.resolve_all();
  return std::move(m.built);
}

std::vector<std::unique_ptr<GameObject>> SceneBuilder::build_stub(GameObject& root, const PrefabStub& stub) {
  Impl& m = *impl_;
  m.build_stub_contents(root, stub);
  m.lenient = true;
  m.resolve_all();
  return std::move(m.built);
}

std::vector<std::unique_ptr<GameObject>> SceneBuilder::build_tree(const json& doc, const std::string& file) {
  Impl& m = *impl_;
  m.build_root(doc, "GameObject", nullptr, file);
  m.resolve_all();
  return std::move(m.built);
}

}  // namespace vk
