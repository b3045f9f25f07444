#pragma once
// Base of every behaviour component. The engine calls the hooks; a component overrides those it
// needs. Hook order and activation rules are the engine's (see Engine.h).
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Routine.h"

namespace vk {

class Collider;   // platform/physics
struct Collision;  // platform/physics

// Hooks the engine calls from lists of the components that override them.
enum HookBit : unsigned {
  kHookUpdate = 1u << 0,
  kHookLateUpdate = 1u << 1,
  kHookFixedUpdate = 1u << 2,
  kHookBecameVisible = 1u << 3,
  kAllHooks = (1u << 4) - 1,
};

class Component {
 public:
  virtual ~Component();
  virtual const char* type_name() const = 0;
  // Serialised fields, for the scene loader and tests.
  virtual void fields(FieldVisitor&) {}
  // The HookBits of the hooks this class overrides. VK_COMPONENT works them out; a class without
  // it gets every one.
  virtual unsigned hooks() const { return kAllHooks; }

  // Hooks.
  virtual void on_create() {}
  virtual void on_enable() {}
  virtual void on_disable() {}
  virtual void on_start() {}
  virtual void on_update() {}
  virtual void on_late_update() {}
  virtual void on_fixed_update() {}
  virtual void on_trigger_enter(Collider&) {}
  virtual void on_trigger_stay(Collider&) {}
  virtual void on_trigger_exit(Collider&) {}
  virtual void on_collision(const Collision&) {}
  virtual void on_collision_stay(const Collision&) {}
  virtual void on_collision_exit(const Collision&) {}
  virtual void on_pointer_down() {}
  virtual void on_pointer_up() {}
  virtual void on_became_visible() {}
  virtual void on_destroy() {}

  bool enabled() const { return enabled_; }
  void set_enabled(bool on);
  // Enabled, on an object shown in the hierarchy, and created.
  bool is_active_and_enabled() const { return live_; }

  GameObject& game_object() const { return *object_; }
  Transform& transform() const { return object_->transform(); }
  template <class T>
  T* get_component() const {
    return object_->get_component<T>();
  }
  Engine& engine() const { return *object_->engine(); }

  // Runs the routine until its first wait; it is stopped when this object is hidden or removed.
  RoutineHandle start_routine(Routine routine);
  void stop_all_routines();

  const Lifetime& lifetime() const { return lifetime_; }

 private:
  friend class GameObject;
  friend class Engine;
  friend class SceneBuilder;
  GameObject* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;
  bool start_queued_ = false;
  bool removal_pending_ = false;
  bool removed_ = false;     // being deleted: the engine drops it from its lists
  unsigned hooks_ = 0;       // from hooks() when the engine takes it in: the lists it joins while live
  unsigned listed_ = 0;      // which of the engine's hook lists hold it
  unsigned long order_ = 0;  // creation order: hooks run in it
  unsigned type_list_ = ~0u; // the engine's live list of this class, from the first time it goes live
  Lifetime lifetime_;
};

}  // namespace vk

// The bit of a hook when class T overrides it (here or in a base below Component), else 0.
#define VK_HOOK_BIT(T, hook, bit) \
  (std::is_same_v<decltype(&T::hook), decltype(&::vk::Component::hook)> ? 0u : unsigned(::vk::bit))

// Declares the component's registered name and the hooks it overrides. Put it first in the class
// body; it leaves the access at public. A subclass that does not declare itself gets every hook,
// so none of its overrides is ever skipped.
#define VK_COMPONENT(T)                                                                        \
 public:                                                                                       \
  static constexpr const char* kTypeName = #T;                                                 \
  const char* type_name() const override { return kTypeName; }                                 \
  unsigned hooks() const override {                                                            \
    if (typeid(*this) != typeid(T)) return ::vk::kAllHooks;                                    \
    return VK_HOOK_BIT(T, on_update, kHookUpdate) | VK_HOOK_BIT(T, on_late_update, kHookLateUpdate) | \
           VK_HOOK_BIT(T, on_fixed_update, kHookFixedUpdate) |                                 \
           VK_HOOK_BIT(T, on_became_visible, kHookBecameVisible);                              \
  }
