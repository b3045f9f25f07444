#include "platform/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cassert>

#include "platform/core/AssetDb.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneBuilder.h"
#include "platform/core/Time.h"

namespace vk {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine(std::filesystem::path asset_dir) : asset_dir_(std::move(asset_dir)) {
  assert(!g_current && "only one engine at a time");
  // The catalogue first: when it throws, no engine is left current for the next one to trip on.
  assets_ = asset_dir_.empty() ? std::make_unique<AssetDb>() : std::make_unique<AssetDb>(asset_dir_);
  g_current = this;
}

Engine::~Engine() {
  // The scene goes first, so that on_disable and on_destroy hooks can still reach the services.
  unload_scene();
  services_.clear();
  service_order_.clear();
  g_current = nullptr;
}

Engine& Engine::current() {
  assert(g_current && "no engine");
  return *g_current;
}

bool Engine::exists() { return g_current != nullptr; }

void Engine::install_service(std::type_index type, std::unique_ptr<Service> s) {
  Service* added = s.get();
  auto& slot = services_[type];
  // A service of the same type is being replaced; its raw pointer has to leave the order list
  // before the assignment below destroys it.
  if (slot) std::erase(service_order_, slot.get());
  slot = std::move(s);
  // Equal frame orders keep their install order; the phases walk a copy, so a service created
  // during a phase joins from the next one.
  auto at = std::upper_bound(service_order_.begin(), service_order_.end(), added,
                             [](Service* a, Service* b) { return a->frame_order() < b->frame_order(); });
  service_order_.insert(at, added);
}

// ---- frame ----

Engine::HookList& Engine::list_of(int kind, const Component& c) {
  return kind == kTypeList ? type_lists_[c.type_list_]->list : lists_[kind];
}

void Engine::list_insert(int kind, Component& c) {
  if (kind == kTypeList && c.type_list_ == ~0u) {
    auto [at, added] = type_list_index_.try_emplace(typeid(c), unsigned(type_lists_.size()));
    if (added) type_lists_.push_back(std::make_unique<TypeList>());
    c.type_list_ = at->second;
  }
  HookList& list = list_of(kind, c);
  std::vector<Component*>& v = list.items;
  if (v.empty() || v.back()->order_ < c.order_)
    v.push_back(&c);
  else
    v.insert(std::upper_bound(v.begin(), v.end(), c.order_,
                              [](unsigned long order, const Component* x) { return order < x->order_; }),
             &c);
  c.listed_ |= 1u << kind;
  ++list.generation;
  if (kind == kTypeList) match(*type_lists_[c.type_list_]);
}

void Engine::unlist(Component& c) {
  for (int k = 0; k < kListCount; ++k) {
    if (!(c.listed_ & (1u << k))) continue;
    HookList& list = list_of(k, c);
    std::vector<Component*>& v = list.items;
    auto at = std::lower_bound(v.begin(), v.end(), c.order_,
                               [](const Component* x, unsigned long order) { return x->order_ < order; });
    if (at != v.end() && *at == &c) v.erase(at);
    ++list.generation;
  }
  c.listed_ = 0;
}

// Passes skip disabled entries cheaply, and one enabled again while still listed costs nothing;
// so a list is compacted only once its disabled entries are many and most of it.
bool Engine::worth_compacting(const HookList& list) {
  return list.stale > 32 && list.stale * 2 > list.items.size();
}

void Engine::compact(HookList& list, int kind) {
  const unsigned bit = 1u << kind;
  std::erase_if(list.items, [bit](Component* c) {
    if (c->live_) return false;
    c->listed_ &= ~bit;
    return true;
  });
  list.stale = 0;
  ++list.generation;
}

// ---- lookups by type ----

int Engine::new_query_slot() {
  static std::atomic<int> next{0};
  return next++;
}

void Engine::match(TypeList& t) const {
  if (t.list.items.empty()) return;  // nothing to test yet: matched when it first gets one
  const Component& sample = *t.list.items.front();
  for (; t.matched < query_order_.size(); ++t.matched) {
    TypeQuery& q = queries_[size_t(query_order_[t.matched])];
    if (q.is(sample)) q.lists.push_back(&t.list);
  }
}

const std::vector<const Engine::HookList*>& Engine::type_query(int slot, bool (*is)(const Component&)) const {
  if (size_t(slot) >= queries_.size()) queries_.resize(size_t(slot) + 1);
  TypeQuery& q = queries_[size_t(slot)];
  if (!q.is) {
    q.is = is;
    query_order_.push_back(slot);
    for (const auto& t : type_lists_) match(*t);
  }
  return q.lists;
}

// Calls the hook on the list's live, started components in creation order, as a walk over every
// component would: a component disabled by an earlier hook is skipped, one enabled again after the
// current place is reached, and one created during the pass waits for the next.
template <class F>
void Engine::run_pass(int kind, F&& hook) {
  HookList& list = lists_[kind];
  if (worth_compacting(list)) compact(list, kind);
  const unsigned long end = next_order_;
  const std::vector<Component*>& v = list.items;
  unsigned generation = list.generation;
  for (size_t i = 0; i < v.size(); ++i) {
    Component* c = v[i];
    const unsigned long order = c->order_;
    if (order >= end) break;
    if (!c->live_ || !c->started_) continue;
    hook(*c);
    if (list.generation != generation) {
      generation = list.generation;
      i = size_t(std::upper_bound(v.begin(), v.end(), order,
                                  [](unsigned long o, const Component* x) { return o < x->order_; }) -
                 v.begin()) -
          1;
    }
  }
}

bool Engine::has_visibility_listeners() const {
  const auto& v = lists_[kVisibleList].items;
  return std::any_of(v.begin(), v.end(), [](const Component* c) { return c->live_; });
}

void Engine::step_frame(float dt) {
  if (!(dt >= 0)) dt = 0;  // a negative or NaN frame time would run the clock backwards
  ++clock_.frame_count;
  clock_.unscaled_delta = dt;
  clock_.delta = dt * clock_.time_scale;
  clock_.realtime += dt;
  clock_.time += clock_.delta;

  if (worth_compacting(lists_[kVisibleList])) compact(lists_[kVisibleList], kVisibleList);
  for (const auto& t : type_lists_)
    if (worth_compacting(t->list)) compact(t->list, kTypeList);
  for (Service* s : std::vector<Service*>(service_order_)) s->begin_frame();
  run_pending_starts();
  run_fixed_steps();
  run_pending_starts();
  run_pass(kUpdateList, [](Component& c) { c.on_update(); });
  run_routines();
  run_pass(kLateUpdateList, [](Component& c) { c.on_late_update(); });
  flush_removals();
  if (pending_scene_ >= 0) {
    for (Service* s : std::vector<Service*>(service_order_)) s->before_scene_load();
    int index = std::exchange(pending_scene_, -1);
    load_scene_now(index);
  }
  for (Service* s : std::vector<Service*>(service_order_)) s->end_frame();
}

void Engine::run_frames(int n, float dt) {
  for (int i = 0; i < n && !quit_requested_; ++i) step_frame(dt);
}

void Engine::run_fixed_steps() {
  // Once a scene load is requested the old scene is over: no more physics, fixed updates or
  // triggers (a finished run would otherwise be scored a second time by its stop trigger).
  if (scene_load_pending()) return;
  constexpr double kStep = Time::kFixedDelta;
  clock_.accumulator += clock_.delta;
  while (clock_.accumulator >= kStep - 1e-9 && !scene_load_pending()) {
    clock_.accumulator -= kStep;
    clock_.fixed_time += kStep;
    clock_.in_fixed_step = true;
    for (Service* s : std::vector<Service*>(service_order_)) s->fixed_step(Time::kFixedDelta);
    run_pass(kFixedUpdateList, [](Component& c) { c.on_fixed_update(); });
    for (Service* s : std::vector<Service*>(service_order_)) s->after_fixed_step();
    clock_.in_fixed_step = false;
  }
}

void Engine::run_pending_starts() {
  // An on_start may enable further components, which land in the emptied queue and start in the
  // next pass. After 16 passes the rest wait for the next call, so a chain without end cannot hang
  // the frame.
  for (int pass = 0; pass < 16 && !start_queue_.empty(); ++pass) {
    std::vector<Component*> queue;
    queue.swap(start_queue_);
    for (Component* c : queue) c->start_queued_ = false;
    for (Component* c : queue) {
      // A component disabled before its turn is skipped; enable() queues it again, since started_
      // is still false.
      if (c->live_ && !c->started_) {
        // Set before the hook, so that toggling the component inside on_start does not queue a
        // second start.
        c->started_ = true;
        c->on_start();
      }
    }
  }
}

// ---- activation ----

void Engine::take_in(Component& c, unsigned long order) {
  static_assert(kUpdateList == 0 && kLateUpdateList == 1 && kFixedUpdateList == 2 && kVisibleList == 3 &&
                kHookUpdate == 1 && kHookLateUpdate == 2 && kHookFixedUpdate == 4 && kHookBecameVisible == 8);
  c.order_ = order;
  c.hooks_ = (c.hooks() & kAllHooks) | (1u << kTypeList);  // the lists it belongs in while live
}

void Engine::component_attached(Component& c) {
  take_in(c, next_order_++);
  if (c.object_->active_in_hierarchy_) create_and_enable(c);
}

void Engine::register_subtree(GameObject& o) {
  o.engine_ = this;
  for (auto& c : o.components_) take_in(*c, next_order_++);
  if (o.stub_) {
    o.stub_->first_order = next_order_;
    next_order_ += o.stub_->components;
  }
}

void Engine::build_stub(GameObject& o) {
  std::unique_ptr<PrefabStub> stub = std::move(o.stub_);
  std::vector<std::unique_ptr<GameObject>> contents = SceneBuilder(*assets_, this).build_stub(o, *stub);
  unsigned long order = stub->first_order;
  for (auto& c : o.components_) take_in(*c, order++);
  for (auto& g : contents) {
    g->engine_ = this;
    g->removal_pending_ = o.removal_pending_;
    for (auto& c : g->components_) take_in(*c, order++);
  }
  assert(order == stub->first_order + stub->components && "a prefab builds the same contents every time");
  // Right after their root, where an eager build puts them: searches keep creation order.
  auto at = std::find_if(objects_.begin(), objects_.end(), [&o](const auto& p) { return p.get() == &o; });
  objects_.insert(at + 1, std::make_move_iterator(contents.begin()), std::make_move_iterator(contents.end()));
}

void Engine::create_and_enable(Component& c) {
  c.created_ = true;
  c.on_create();
  // The hook may have disabled, hidden or removed the component, or enabled it already, so each
  // condition is tested again.
  if (c.enabled_ && !c.live_ && !c.removal_pending_ && c.object_->active_in_hierarchy_) enable(c);
}

void Engine::enable(Component& c) {
  c.live_ = true;
  for (unsigned missing = c.hooks_ & ~c.listed_; missing; missing &= missing - 1)
    list_insert(std::countr_zero(missing), c);
  if (!c.started_ && !c.start_queued_) {
    c.start_queued_ = true;
    start_queue_.push_back(&c);
  }
  c.on_enable();
}

void Engine::disable(Component& c) {
  c.live_ = false;
  for (unsigned listed = c.listed_; listed; listed &= listed - 1) ++list_of(std::countr_zero(listed), c).stale;
  c.on_disable();
}

void Engine::activate(GameObject& o) {
  o.refresh_hierarchy_state();
  if (!o.active_in_hierarchy_) return;
  o.look_in();
  for (size_t i = 0; i < o.components_.size() && o.active_in_hierarchy_; ++i) {
    Component& c = *o.components_[i];
    if (!c.created_)
      create_and_enable(c);
    else if (c.enabled_ && !c.live_ && !c.removal_pending_)
      enable(c);
  }
  for (size_t i = 0; i < o.children_.size() && o.active_in_hierarchy_; ++i) {
    GameObject* ch = o.children_[i];
    if (ch->active_self_ && !ch->active_in_hierarchy_) activate(*ch);
  }
}

void Engine::deactivate(GameObject& o) {
  if (!o.active_in_hierarchy_) return;
  // Cleared before the hooks run, so a set_enabled() call from on_disable changes only the flag
  // and a nested deactivate() returns at once.
  o.active_in_hierarchy_ = false;
  stop_routines_of(o);
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.live_) disable(c);
  }
  for (size_t i = 0; i < o.children_.size(); ++i) deactivate(*o.children_[i]);
}

void Engine::adopt(std::vector<std::unique_ptr<GameObject>> objects) {
  // The tops hang from nothing or from an object the engine holds already.
  std::vector<GameObject*> tops;
  for (auto& o : objects)
    if (!o->parent_ || o->parent_->engine_ == this) tops.push_back(o.get());
  for (auto& o : objects) {
    register_subtree(*o);
    objects_.push_back(std::move(o));
  }
  for (GameObject* t : tops)
    if (t->active_self_ && (!t->parent_ || t->parent_->active_in_hierarchy_)) activate(*t);
}

// ---- objects ----

GameObject* Engine::create_object(std::string name, GameObject* parent) {
  auto o = std::make_unique<GameObject>(std::move(name));
  GameObject* raw = o.get();
  if (parent) raw->set_parent(parent, false);
  std::vector<std::unique_ptr<GameObject>> one;
  one.push_back(std::move(o));
  adopt(std::move(one));
  return raw;
}

GameObject* Engine::instantiate(std::string_view prefab, Vec3 position, Quat rotation, GameObject* parent) {
  SceneBuilder builder(*assets_, this);
  auto objects = builder.build_prefab(prefab);
  GameObject* root = objects.front().get();
  if (parent) root->set_parent(parent, false);
  // Placed after parenting and before adopt(), so on_create already sees the final position.
  root->transform().set_position_and_rotation(position, rotation);
  adopt(std::move(objects));
  return root;
}

// Marking the whole subtree makes a later destroy() of a child do nothing, as it goes with its
// parent.
void Engine::mark_pending(GameObject& o) {
  o.removal_pending_ = true;
  for (GameObject* c : o.children_) mark_pending(*c);
}

void Engine::destroy(GameObject* o) {
  if (!o || o->removal_pending_ || o->engine_ != this) return;
  mark_pending(*o);
  removals_.emplace_back(o);
}

void Engine::destroy(Component* c) {
  if (!c || c->removal_pending_) return;
  c->removal_pending_ = true;
  component_removals_.emplace_back(c);
}

void Engine::collect_subtree(GameObject& o, std::vector<GameObject*>& out) {
  out.push_back(&o);
  for (GameObject* c : o.children_) collect_subtree(*c, out);  // a stub goes unbuilt
}

void Engine::remove_now(GameObject& o) {
  if (o.active_in_hierarchy_) deactivate(o);
  std::vector<GameObject*> subtree;
  collect_subtree(o, subtree);
  for (GameObject* g : subtree) {
    stop_routines_of(*g);
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component& c = *g->components_[i];
      if (c.created_) {
        c.created_ = false;
        c.on_destroy();
      }
    }
  }
  if (o.parent_) std::erase(o.parent_->children_, &o);
  o.parent_ = nullptr;
  bool listed = false;
  for (GameObject* g : subtree) {
    g->removed_ = true;
    for (auto& c : g->components_) {
      c->removed_ = true;
      listed = listed || c->listed_;
    }
  }
  if (listed) {
    auto removed = [](const Component* c) { return c->removed_; };
    for (HookList& list : lists_) {
      std::erase_if(list.items, removed);
      ++list.generation;
    }
    std::vector<bool> touched(type_lists_.size());
    for (GameObject* g : subtree)
      for (auto& c : g->components_)
        if (c->listed_ & (1u << kTypeList)) touched[c->type_list_] = true;
    for (size_t t = 0; t < touched.size(); ++t)
      if (touched[t]) {
        std::erase_if(type_lists_[t]->list.items, removed);
        ++type_lists_[t]->list.generation;
      }
  }
  std::erase_if(start_queue_, [](const Component* c) { return c->removed_; });
  sweep_routines();
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& p) { return p->removed_; });
}

void Engine::flush_removals() {
  for (int pass = 0; pass < 16 && (!removals_.empty() || !component_removals_.empty()); ++pass) {
    auto comps = std::move(component_removals_);
    component_removals_.clear();
    for (auto& r : comps) {
      Component* c = r.get();
      if (!c) continue;
      if (c->live_) disable(*c);
      stop_routines_of(*c);
      if (c->created_) {
        c->created_ = false;
        c->on_destroy();
      }
      unlist(*c);
      std::erase(start_queue_, c);
      sweep_routines();
      std::erase_if(c->object_->components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    auto objs = std::move(removals_);
    removals_.clear();
    for (auto& r : objs)
      if (GameObject* o = r.get()) remove_now(*o);
  }
}

void Engine::unload_scene() {
  unloading_ = true;
  for (GameObject* r : roots()) destroy(r);
  flush_removals();
  unloading_ = false;
  for (auto& r : routines_) r.cancelled = true;
  sweep_routines();
  start_queue_.clear();
  // Services hear of the unload once the objects have been removed.
  for (Service* s : std::vector<Service*>(service_order_)) s->scene_unloaded();
}

std::vector<GameObject*> Engine::roots() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->parent_) out.push_back(o.get());
  return out;
}

// Finds visible objects only. With a slash the name is a path from a root: "/A/B" looks for a root
// A, then for B through find_child(). Without one, the first object of that name at any depth is
// returned.
GameObject* Engine::find(std::string_view name) const {
  if (name.find('/') != std::string_view::npos) {
    if (name.front() == '/') name.remove_prefix(1);
    size_t slash = name.find('/');
    std::string_view first = name.substr(0, slash);
    for (auto& o : objects_) {
      if (o->parent_ || o->name != first) continue;
      GameObject* hit = slash == std::string_view::npos ? o.get() : o->find_child(name.substr(slash + 1));
      if (hit && hit->active_in_hierarchy_) return hit;
    }
    return nullptr;
  }
  for (auto& o : objects_)
    if (o->active_in_hierarchy_ && o->name == name) return o.get();
  return nullptr;
}

GameObject* Engine::find_with_tag(std::string_view tag) const {
  for (auto& o : objects_)
    if (o->active_in_hierarchy_ && o->tag == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> Engine::find_all_with_tag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o->active_in_hierarchy_ && o->tag == tag) out.push_back(o.get());
  return out;
}

// ---- scenes ----

std::filesystem::path Engine::scene_file(int index) const {
  namespace fs = std::filesystem;
  fs::path dir = asset_dir_ / "scenes";
  // The underscore keeps scene 1 from matching a file such as 10_x.json.
  std::string prefix = std::to_string(index) + "_";
  std::vector<fs::path> hits;
  std::error_code ec;
  for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.starts_with(prefix) && it->path().extension() == ".json") hits.push_back(it->path());
  }
  if (hits.empty()) throw SceneError("no scene file for scene " + std::to_string(index) + " in " + dir.string());
  if (hits.size() > 1)
    throw SceneError("more than one scene file for scene " + std::to_string(index) + " in " + dir.string());
  return hits.front();
}

// Takes effect at the end of the frame, so the calling hook's scene stays alive; a second request
// in the same frame replaces the first.
void Engine::load_scene(int index) { pending_scene_ = index; }

void Engine::load_scene_now(int index) {
  // Looked up before anything is unloaded, so a missing or ambiguous file throws with the current
  // scene still in place.
  std::filesystem::path file = scene_file(index);
  scene_index_ = index;
  log::event("scene " + std::to_string(index));
  load_scene_file(file);
}

void Engine::load_scene_file(const std::filesystem::path& file) {
  unload_scene();
  nlohmann::json doc = read_json_file(file);
  SceneBuilder builder(*assets_, this);
  std::error_code ec;
  std::filesystem::path shown = std::filesystem::relative(file, asset_dir_.parent_path(), ec);
  adopt(builder.build_scene(doc, ec || shown.empty() ? file.string() : shown.string()));
}

// ---- routines ----

RoutineHandle Engine::start_routine(Component& owner, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return {};
  if (!owner.object_->active_in_hierarchy_) {
    h.destroy();  // a hidden object runs no routines
    return {};
  }
  std::uint64_t id = ++next_routine_;
  // Listed before it first runs, so the routine can be stopped from within its own first stretch.
  routines_.push_back(RoutineEntry{id, h, &owner, owner.object_});
  // The outer id is kept because a running routine can start another one.
  std::uint64_t outer = std::exchange(running_routine_, id);
  h.resume();
  running_routine_ = outer;
  // Copied out because sweeping destroys the promise that holds it.
  auto error = h.promise().error;
  if (h.done()) {
    // Searched by id, since the routine may have started others and moved the entries.
    for (auto& r : routines_)
      if (r.id == id) r.cancelled = true;
    // Inside another routine the sweep is left to later, because run_routines() is walking the
    // list by index.
    if (!outer) sweep_routines();
  }
  if (error) std::rethrow_exception(error);
  return RoutineHandle(id);
}

// Stopping only marks the entry, so a routine may stop itself; the frame is freed by a later
// sweep.
void Engine::stop_routine(std::uint64_t id) {
  for (auto& r : routines_)
    if (r.id == id) r.cancelled = true;
}

bool Engine::routine_running(std::uint64_t id) const {
  for (auto& r : routines_)
    if (r.id == id) return !r.cancelled;
  return false;
}

void Engine::stop_routines_of(const GameObject& o) {
  for (auto& r : routines_)
    if (r.object == &o) r.cancelled = true;
}

void Engine::stop_routines_of(const Component& c) {
  for (auto& r : routines_)
    if (r.owner == &c) r.cancelled = true;
}

void Engine::sweep_routines() {
  std::erase_if(routines_, [this](RoutineEntry& r) {
    // A coroutine must not be destroyed while it is executing, so the running one stays until a
    // later sweep.
    if (!r.cancelled || r.id == running_routine_) return false;
    r.handle.destroy();
    return true;
  });
}

void Engine::run_routines() {
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    // A copy, because resuming can start routines and reallocate the vector. Routines started
    // during this pass lie beyond n and wait for a later frame.
    RoutineEntry r = routines_[i];
    if (r.cancelled) continue;
    auto& p = r.handle.promise();
    if (clock_.frame_count <= p.frame) continue;
    // Game waits follow the scaled clock and stall at a time_scale of 0, while real-time waits
    // still run out.
    bool due = p.kind == WaitKind::NextFrame || (p.kind == WaitKind::GameSeconds && clock_.time >= p.until) ||
               (p.kind == WaitKind::RealSeconds && clock_.realtime >= p.until);
    if (!due) continue;
    running_routine_ = r.id;
    r.handle.resume();
    running_routine_ = 0;
    if (r.handle.done()) {
      routines_[i].cancelled = true;
      if (auto error = p.error) {
        // The local copy of the error outlives the promise destroyed here. Routines not reached in
        // this pass stay listed for the next frame.
        sweep_routines();
        std::rethrow_exception(error);
      }
    }
  }
  sweep_routines();
}

}  // namespace vk
