#pragma once
// A scene object: name, tag, layer, shown/hidden state, a place in the hierarchy, a transform and
// its components. Objects are owned by the engine; everything else holds Ref<GameObject>.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace vk {

class Component;
class Engine;
struct StubOverride;  // the instance's override, checked at load and applied when built

// A prefab instance in a hidden subtree whose contents (the prefab's components and children) are
// built the first time it is shown or looked into. Creation orders are reserved for them, so hooks
// and searches run in the order an eager build would have given.
struct PrefabStub {
  std::string prefab;
  size_t components = 0;           // how many the contents hold
  unsigned long first_order = 0;   // the first order reserved for them (set by the engine)
  std::shared_ptr<const StubOverride> override;
  // One unattached component of each type the contents hold: a search for a type none of them
  // is need not build the stub.
  std::shared_ptr<const std::vector<std::unique_ptr<Component>>> kinds;
  std::function<void(GameObject&)> build_in_loader;  // while the loader still holds the object
};

class GameObject {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool active_self() const { return active_self_; }
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  // Shows or hides the object; hooks of the affected components run at once.
  void set_active(bool active);

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const {
    look_in();
    return children_;
  }
  // Re-parents; keep_world keeps the world pose, otherwise the local pose is kept.
  void set_parent(GameObject* parent, bool keep_world = true);
  // Child by name or by a path "a/b/c" below this object, shown or hidden.
  GameObject* find_child(std::string_view path) const;
  GameObject* root();
  std::string path() const;  // "A/B/C" from the scene root

  template <class T>
  T* get_component() const {
    if (!may_hold<T>()) return nullptr;
    look_in();
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> get_components() const {
    if (!may_hold<T>()) return {};
    look_in();
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Searches this object, then its children depth first; hidden children only when asked.
  template <class T>
  T* get_component_in_children(bool include_hidden = false) const {
    if (!may_hold<T>()) return nullptr;
    if (auto* t = get_component<T>()) return t;  // builds a stub's contents
    for (auto* ch : children_) {
      if (!include_hidden && !ch->active_in_hierarchy()) continue;
      if (auto* t = ch->get_component_in_children<T>(include_hidden)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> get_components_in_children(bool include_hidden = false) const {
    std::vector<T*> out;
    collect_in_children(out, include_hidden);
    return out;
  }
  template <class T>
  T* get_component_in_parent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->get_component<T>()) return t;
    return nullptr;
  }
  template <class T, class... Args>
  T* add_component(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    attach(std::move(c));
    return raw;
  }
  const std::vector<std::unique_ptr<Component>>& components() const {
    look_in();
    return components_;
  }
  // True until a stub's contents are built.
  bool is_stub() const { return stub_ != nullptr; }

  Engine* engine() const { return engine_; }
  const Lifetime& lifetime() const { return lifetime_; }
  bool removal_pending() const { return removal_pending_; }

 private:
  friend class Engine;
  friend class SceneBuilder;
  friend class Transform;
  template <class T>
  void collect_in_children(std::vector<T*>& out, bool include_hidden) const {
    if (!may_hold<T>()) return;
    look_in();
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto* ch : children_)
      if (include_hidden || ch->active_in_hierarchy()) ch->collect_in_children(out, include_hidden);
  }
  void attach(std::unique_ptr<Component> c);
  void refresh_hierarchy_state();
  // Anything that reads contents calls this first; the engine's own walks use the raw lists.
  void look_in() const {
    if (stub_) build_stub();
  }
  void build_stub() const;
  // False only for a stub whose contents hold no T.
  template <class T>
  bool may_hold() const {
    if (!stub_ || !stub_->kinds) return true;
    for (auto& k : *stub_->kinds)
      if (dynamic_cast<const T*>(k.get())) return true;
    return false;
  }

  Transform transform_{*this};
  bool active_self_ = true;
  bool active_in_hierarchy_ = false;  // false until the engine adopts the object
  bool removal_pending_ = false;
  bool removed_ = false;  // being deleted with its subtree
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Engine* engine_ = nullptr;
  std::unique_ptr<PrefabStub> stub_;
  Lifetime lifetime_;
};

}  // namespace vk
