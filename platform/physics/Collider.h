#pragma once
// Base of every collider component, and what trigger and collision events carry.
//
// A collider on an object under a Rigidbody (the object itself or a parent) becomes part of that
// body's compound shape; a trigger there stays its own Bullet object that follows the body. Any
// other collider is static: it follows its transform when game code moves it. Shape fields changed
// at run time take effect after refresh(); enabling and disabling take effect at once.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"

class btCollisionShape;
class btCollisionObject;

namespace vk {

class Rigidbody;
class PhysicsWorld;

// A "physics_materials" catalogue entry:
//   {"static_friction": 0.6, "dynamic_friction": 0.6, "bounciness": 0}
struct PhysicsMaterial {
  std::string name;  // empty: the default material
  float static_friction = 0.6f;
  float dynamic_friction = 0.6f;
  float bounciness = 0;
  // The named entry of the live engine's catalogue; defaults (with a warning) when it is missing.
  static PhysicsMaterial find(const std::string& name);
};

struct ContactPoint {
  Vec3 point;
  Vec3 normal;           // points from the other collider towards this one
  float separation = 0;  // negative while penetrating
  Collider* this_collider = nullptr;
  Collider* other_collider = nullptr;
};

// As seen by the object receiving it. Pointers are valid during the call.
struct Collision {
  Collider* collider = nullptr;       // the other collider
  Rigidbody* rigidbody = nullptr;     // the other collider's rigid body, or null
  GameObject* game_object = nullptr;  // the other collider's object
  Collider* this_collider = nullptr;
  Vec3 relative_velocity;  // the other body's velocity minus this one's, before the step
  Vec3 impulse;            // total impulse the solver applied to this side
  std::vector<ContactPoint> contacts;
};

class Collider : public Component {
 public:
  static constexpr const char* kTypeName = "Collider";
  Collider();
  ~Collider() override;

  bool is_trigger = false;
  PhysicsMaterialRef material;

  void fields(FieldVisitor& v) override;

  // The rigid body this collider moves with, or null for a static collider.
  Rigidbody* attached_rigidbody() const { return body_; }
  const std::string& material_name() const { return material.name; }
  const PhysicsMaterial& physics_material() const;
  // Rebuilds the shape after a field changed at run time.
  void refresh();

  // The Bullet shape in the collider's own frame with the object's scale applied; null (after a
  // warning) when the input is degenerate. Internal to the physics layer.
  virtual std::unique_ptr<btCollisionShape> build_shape(Vec3 scale) = 0;
  // Offset of the shape from the object's origin, in the object's local frame.
  virtual Vec3 shape_center() const { return {}; }
  // Character controllers are moved by their owner (a kinematic Bullet object).
  virtual bool is_kinematic_shape() const { return false; }
  // False for shapes that stay their own Bullet object even under a rigid body (terrain,
  // character controllers).
  virtual bool joins_compound() const { return true; }
  btCollisionObject* bullet_object() const { return object_.get(); }  // own object, or null

  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;

 private:
  friend class PhysicsWorld;
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // own Bullet object when not part of a compound
  Rigidbody* body_ = nullptr;
  bool in_compound_ = false;
  bool registered_ = false;
  bool dirty_ = false;
  unsigned version_ = 0;  // transform version at the last sync (relative to the body in a compound)
  Vec3 scale_;
  int layer_ = 0;
  std::uint64_t serial_ = 0;  // registration order: events are sorted by it
  size_t slot_ = 0;           // index in the world's list of colliders
  mutable PhysicsMaterial material_cache_;
  mutable bool material_cached_ = false;
};

}  // namespace vk
