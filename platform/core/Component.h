#pragma once
// Base of every behaviour component. The engine calls the hooks; a component overrides those it
// needs. Hook order and activation rules are the engine's (see Engine.h).
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Routine.h"

namespace vk {

class Collider;   // platform/physics
struct Collision;  // platform/physics

class Component {
 public:
  virtual ~Component();
  virtual const char* type_name() const = 0;
  // Serialised fields, for the scene loader and tests.
  virtual void fields(FieldVisitor&) {}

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
  unsigned long order_ = 0;  // creation order: hooks run in it
  Lifetime lifetime_;
};

}  // namespace vk

// Declares the component's registered name. Put it first in the class body; it leaves the
// access at public.
#define VK_COMPONENT(T)                                            \
 public:                                                           \
  static constexpr const char* kTypeName = #T;                     \
  const char* type_name() const override { return kTypeName; }
