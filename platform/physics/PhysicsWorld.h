#pragma once
// The physics service: one Bullet world per engine, created on first use through
// engine.service<PhysicsWorld>(). Each fixed step it brings Bullet up to date with the scene
// (bodies and colliders added or removed, transforms moved by game code), runs the wheels, steps
// Bullet once, writes the bodies' poses back and gathers trigger and collision events. The events
// are delivered in after_fixed_step, in the order in which the colliders joined the world.
//
// Structural changes (a collider or body enabled, a shape refreshed) take effect at the next step;
// removals take effect at once, and a removed collider's open pairs end with exit events.
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

class btDiscreteDynamicsWorld;
class btCollisionObject;

namespace vk {

class Rigidbody;
class WheelCollider;

class PhysicsWorld : public Service {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  int frame_order() const override { return 10; }
  void fixed_step(float dt) override;
  void after_fixed_step() override;
  // Tells the painter where bodies that interpolate are drawn (DrawPoses).
  void end_frame() override;
  void scene_unloaded() override;

  // Brings Bullet up to date for a query: builds what is pending and moves Bullet objects to
  // their transforms, only when something is pending or a transform has moved since the last
  // sync. Body settings reach Bullet in the step's own sync; queries do not depend on them.
  void sync();

  Vec3 gravity() const { return gravity_; }
  void set_gravity(Vec3 g);
  void ignore_layer_collision(int a, int b, bool ignore);
  bool layers_collide(int a, int b) const;
  std::uint32_t collision_mask(int layer) const { return masks_[layer & 31]; }
  bool queries_hit_triggers = true;

  bool raycast(Vec3 origin, Vec3 direction, float max_distance, std::uint32_t mask, QueryTriggers triggers,
               RaycastHit* hit);
  void raycast_past(const GameObject& self, std::span<RayCast> casts, std::uint32_t mask, QueryTriggers triggers);
  std::vector<RaycastHit> raycast_all(Vec3 origin, Vec3 direction, float max_distance, std::uint32_t mask,
                                      QueryTriggers triggers);

  btDiscreteDynamicsWorld& bullet();
  // The collider a Bullet object (and compound child or triangle index) stands for.
  static Collider* collider_of(const btCollisionObject* object, int child_index);

  // Called by the components.
  void add(Collider& c);
  void remove(Collider& c);
  void mark_dirty(Collider& c);
  void add(Rigidbody& b);
  void remove(Rigidbody& b);
  void add(WheelCollider& w);
  void remove(WheelCollider& w);
  // Delivers at once the queued events of a collider that is about to be deleted.
  void flush_events_of(Collider& c);
  // Moves a standalone collider's Bullet object to its transform now (character controllers).
  void place(Collider& c);

 private:
  struct Bullet;
  struct PairKey {
    std::uint64_t a, b;  // serials, a < b
    auto operator<=>(const PairKey&) const = default;
  };
  struct Pair {
    Ref<Collider> a, b;
    bool trigger = false;
    bool touching = false;
    float min_distance = 0;
    Vec3 impulse;                        // on a
    Vec3 relative_velocity;              // b's minus a's
    std::vector<ContactPoint> contacts;  // normals towards a
  };
  enum class EventKind { Enter, Stay, Exit };
  struct Event {
    EventKind kind;
    Pair pair;
  };

  bool hits_triggers(QueryTriggers triggers) const;
  void sync_structure();
  void build_pending();
  void sync_transforms();
  void build_standalone(Collider& c);
  void destroy_standalone(Collider& c);
  void rebuild_body(Rigidbody& b);
  void destroy_body(Rigidbody& b);
  void apply_body_settings(Rigidbody& b);
  void resolve_wheels();
  void run_vehicles(float dt);
  void write_back();
  void gather_events();
  void queue_exits_of(Collider& c);
  void deliver(const Event& e);
  void mark_subtree_dirty(GameObject& root);
  Rigidbody* owner_of(const Collider& c) const;
  int filter_group(int layer) const { return int(1u << (layer & 31)); }
  int filter_mask(int layer) const { return int(masks_[layer & 31]); }
  void refilter_all();
  // The registered colliders in the order they joined; removals leave holes closed here, so
  // tearing down a scene of thousands of colliders is not quadratic.
  std::vector<Collider*>& live_colliders();

  std::unique_ptr<Bullet> bt_;
  std::vector<Collider*> colliders_;  // null where removed; read through live_colliders()
  size_t collider_holes_ = 0;
  std::vector<Rigidbody*> bodies_;
  std::vector<WheelCollider*> wheels_;
  std::vector<Collider*> dirty_colliders_;
  std::vector<Rigidbody*> dirty_bodies_;
  bool wheels_dirty_ = false;
  bool filters_dirty_ = false;
  unsigned long synced_changes_ = ~0ul;  // Transform::changes() at the last transform sync
  std::map<PairKey, Pair> pairs_;  // touching after the last step
  std::vector<Event> queued_;      // exits from removals, delivered with the next events
  std::vector<Event> events_;      // of the last step
  std::uint32_t masks_[32];
  Vec3 gravity_{0, -9.81f, 0};
  std::uint64_t next_serial_ = 1;
  bool dispatching_ = false;
  float dt_ = 0.02f;
};

}  // namespace vk
