#pragma once
// The engine: owns the scene's objects, runs the frame, holds the clock and the services.
//
// Frame order: services' begin_frame (input) → pending on_start → fixed steps (accumulated
// scaled time, 0.02 s each: services' fixed_step (physics), on_fixed_update, services'
// after_fixed_step (trigger and collision callbacks)) → pending on_start → on_update → routines
// → on_late_update → deferred removals → a requested scene load (services' before_scene_load,
// then the load) → services' end_frame (draw, sound). Hooks run in creation order.
//
// Activation: on_create runs once, the first time the object is shown in the hierarchy (an object
// authored hidden is not created until it is first shown); on_enable/on_disable follow the
// component's enabled flag and the object's visibility; on_start runs once before the first
// on_update or on_fixed_update, only while enabled and shown.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

namespace vk {

class AssetDb;
class SceneBuilder;

// A service that takes part in the frame (input, physics, sound, drawing).
class Service {
 public:
  virtual ~Service() = default;
  virtual int frame_order() const { return 50; }  // lower runs earlier in each phase
  virtual void begin_frame() {}
  virtual void fixed_step(float /*dt*/) {}
  virtual void after_fixed_step() {}
  virtual void end_frame() {}
  // A load requested during the frame is about to run, the old scene still whole: a window shows
  // its picture now (the loading overlay), as the load may take a while.
  virtual void before_scene_load() {}
  virtual void scene_unloaded() {}
};

class Engine {
 public:
  // asset_dir holds scenes/, prefabs/ and the catalogue files *.json.
  explicit Engine(std::filesystem::path asset_dir = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& current();  // the live engine; there is one at a time
  static bool exists();

  // Frames.
  void step_frame(float unscaled_dt);
  void run_frames(int n, float dt);

  // Scenes. load_scene takes effect at the end of the frame; load_scene_now at once (start-up,
  // tests). A bad or missing file throws SceneError.
  void load_scene(int index);
  void load_scene_now(int index);
  void load_scene_file(const std::filesystem::path& file);
  int scene_index() const { return scene_index_; }
  bool scene_load_pending() const { return pending_scene_ >= 0; }
  std::filesystem::path scene_file(int index) const;

  // Objects.
  GameObject* create_object(std::string name, GameObject* parent = nullptr);
  GameObject* instantiate(std::string_view prefab, Vec3 position, Quat rotation, GameObject* parent = nullptr);
  void destroy(GameObject* object);
  void destroy(Component* component);
  // Adopts objects built outside the engine (scene files, prefabs) and runs their activation.
  void adopt(std::vector<std::unique_ptr<GameObject>> objects);

  // Searches over objects shown in the hierarchy, in creation order. A name with '/' is a path.
  GameObject* find(std::string_view name_or_path) const;
  GameObject* find_with_tag(std::string_view tag) const;
  std::vector<GameObject*> find_all_with_tag(std::string_view tag) const;
  // Searches by component type read the live lists of the classes that are a T (a per-class
  // index), never every component; T may be a base class. Creation order, as everywhere.
  template <class T>
  T* find_component() const {
    Component* first = nullptr;
    for (const HookList* list : type_query(query_slot<T>(), &is_a<T>))
      for (Component* c : list->items)
        if (c->live_) {
          if (!first || c->order_ < first->order_) first = c;
          break;
        }
    return first ? as<T>(first) : nullptr;
  }
  template <class T>
  std::vector<T*> find_components() const {
    const std::vector<const HookList*>& lists = type_query(query_slot<T>(), &is_a<T>);
    std::vector<Component*> found;
    for (const HookList* list : lists)
      for (Component* c : list->items)
        if (c->live_) found.push_back(c);
    if (lists.size() > 1)
      std::sort(found.begin(), found.end(), [](const Component* a, const Component* b) { return a->order_ < b->order_; });
    std::vector<T*> out;
    out.reserve(found.size());
    for (Component* c : found) out.push_back(as<T>(c));
    return out;
  }
  // Whether a live component's class overrides on_became_visible.
  bool has_visibility_listeners() const;
  // Every root object of the scene, shown or hidden.
  std::vector<GameObject*> roots() const;
  size_t object_count() const { return objects_.size(); }

  // Quit request of the game; the app ends after the frame.
  void request_quit() { quit_requested_ = true; }
  bool quit_requested() const { return quit_requested_; }

  // Services, created on first use.
  template <class S>
  S& service() {
    auto it = services_.find(typeid(S));
    if (it != services_.end()) return static_cast<S&>(*it->second);
    auto s = std::make_unique<S>();
    S& ref = *s;
    install_service(typeid(S), std::move(s));
    return ref;
  }
  template <class S>
  S* find_service() const {
    auto it = services_.find(typeid(S));
    return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
  }
  // Installs a specific implementation under the type S (a window-backed input, say).
  template <class S>
  void install(std::unique_ptr<S> s) {
    install_service(typeid(S), std::move(s));
  }

  const AssetDb& assets() const { return *assets_; }
  AssetDb& assets() { return *assets_; }  // tests and generators add entries
  // True while a scene is being torn down: services may skip work meant for a living scene.
  bool unloading() const { return unloading_; }
  const std::filesystem::path& asset_dir() const { return asset_dir_; }

  // Routines.
  RoutineHandle start_routine(Component& owner, Routine routine);
  void stop_routine(std::uint64_t id);
  bool routine_running(std::uint64_t id) const;
  void stop_routines_of(const GameObject& object);
  void stop_routines_of(const Component& component);
  size_t routine_count() const { return routines_.size(); }

  // Clock state, read through vk::Time.
  struct Clock {
    float delta = 0, unscaled_delta = 0, time_scale = 1;
    double time = 0, realtime = 0, fixed_time = 0, accumulator = 0;
    long frame_count = 0;
    bool in_fixed_step = false;
  };
  Clock& clock() { return clock_; }

 private:
  friend class GameObject;
  friend class Component;

  struct RoutineEntry {
    std::uint64_t id;
    Routine::Handle handle;
    const Component* owner;
    const GameObject* object;
    bool cancelled = false;
  };

  void install_service(std::type_index type, std::unique_ptr<Service> s);
  void register_subtree(GameObject& o);
  void activate(GameObject& o);
  void deactivate(GameObject& o);
  void create_and_enable(Component& c);
  void enable(Component& c);
  void disable(Component& c);
  void run_pending_starts();
  void run_fixed_steps();
  void run_routines();
  void flush_removals();
  void remove_now(GameObject& o);
  static void collect_subtree(GameObject& o, std::vector<GameObject*>& out);
  static void mark_pending(GameObject& o);
  void unload_scene();
  void sweep_routines();
  void component_attached(Component& c);
  void take_in(Component& c, unsigned long order);
  void build_stub(GameObject& stub);

  // Live components in creation order: those that override each per-frame hook, and every one by
  // its class (kTypeList: the list of the component's own class). A disabled component stays until
  // the list's next pass or frame (passes skip it); a removed one leaves at once. generation grows
  // on every change, so a pass can find its place again.
  enum ListKind { kUpdateList, kLateUpdateList, kFixedUpdateList, kVisibleList, kTypeList, kListCount };
  struct HookList {
    std::vector<Component*> items;
    size_t stale = 0;
    unsigned generation = 0;
  };
  // The live list of one class, and how many of the searched-for types (query_order_) it has been
  // matched against: a class is matched once it has a component to test, when it first gets one
  // or when a type is first searched for.
  struct TypeList {
    HookList list;
    size_t matched = 0;
  };
  // The lists of the classes that are a searched-for type.
  struct TypeQuery {
    bool (*is)(const Component&) = nullptr;
    std::vector<const HookList*> lists;
  };
  HookList& list_of(int kind, const Component& c);
  void list_insert(int kind, Component& c);
  void unlist(Component& c);
  static bool worth_compacting(const HookList& list);
  static void compact(HookList& list, int kind);
  template <class F>
  void run_pass(int kind, F&& hook);
  void match(TypeList& t) const;
  const std::vector<const HookList*>& type_query(int slot, bool (*is)(const Component&)) const;
  static int new_query_slot();
  template <class T>
  static int query_slot() {
    static const int slot = new_query_slot();  // one per type for the whole run
    return slot;
  }
  template <class T>
  static bool is_a(const Component& c) {
    if constexpr (std::is_base_of_v<T, Component>)
      return true;  // every component is one (an identity cast would warn)
    else
      return dynamic_cast<const T*>(&c) != nullptr;
  }
  template <class T>
  static T* as(Component* c) {
    if constexpr (requires(Component* p) { static_cast<T*>(p); })
      return static_cast<T*>(c);
    else
      return dynamic_cast<T*>(c);  // a virtual base or a side interface
  }

  std::filesystem::path asset_dir_;
  std::unique_ptr<AssetDb> assets_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  HookList lists_[kTypeList];  // the hook lists
  std::vector<std::unique_ptr<TypeList>> type_lists_;  // by a class's first component to go live
  std::unordered_map<std::type_index, unsigned> type_list_index_;
  mutable std::vector<TypeQuery> queries_;  // by query slot
  mutable std::vector<int> query_order_;    // this engine's query slots, first search first
  std::vector<Component*> start_queue_;
  std::vector<Ref<GameObject>> removals_;
  std::vector<Ref<Component>> component_removals_;
  std::vector<RoutineEntry> routines_;
  std::unordered_map<std::type_index, std::unique_ptr<Service>> services_;
  std::vector<Service*> service_order_;
  Clock clock_;
  unsigned long next_order_ = 0;
  std::uint64_t next_routine_ = 0;
  int scene_index_ = -1;
  int pending_scene_ = -1;
  bool quit_requested_ = false;
  bool unloading_ = false;
  std::uint64_t running_routine_ = 0;
};

inline Engine& engine() { return Engine::current(); }

}  // namespace vk
