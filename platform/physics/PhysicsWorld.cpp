#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

#include "platform/core/DrawPoses.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Internal.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace vk {

using phys::bt;

namespace {

// A pair stays touching while its closest points are within this distance, so resting contacts
// that hover around zero do not flicker between exit and enter.
constexpr float kKeepTouching = 0.01f;

// The user pointer holds the game object that owns the Bullet object: the body's object for
// whatever rides on a body, otherwise the collider's own.
const GameObject* owner_tag(const btCollisionObject* o) {
  return static_cast<const GameObject*>(o->getUserPointer());
}

// Layers first; then pairs worth a narrow phase: something dynamic, or a trigger meeting anything
// that moves. Colliders of one object or one body never meet.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (owner_tag(a) == owner_tag(b)) return false;
    if (!a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject()) return true;
    // Neither side is dynamic here, so there is nothing to solve and only a trigger is of
    // interest. A character controller meeting a static trigger passes; the same controller
    // meeting a static wall does not, nor do two static triggers.
    bool trigger = !a->hasContactResponse() || !b->hasContactResponse();
    return trigger && (!a->isStaticObject() || !b->isStaticObject());
  }
};

// Friction and bounciness of a contact: the average of the two colliders' materials.
bool combine_materials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                       const btCollisionObjectWrapper* w1, int, int index1) {
  // The index counts children for a compound. For other shapes it may be a triangle number, and
  // collider_of() ignores it.
  Collider* c0 = PhysicsWorld::collider_of(w0->getCollisionObject(), index0);
  Collider* c1 = PhysicsWorld::collider_of(w1->getCollisionObject(), index1);
  PhysicsMaterial none;
  const PhysicsMaterial& m0 = c0 ? c0->physics_material() : none;
  const PhysicsMaterial& m1 = c1 ? c1->physics_material() : none;
  // Overwrites the products Bullet has computed for the new point: 0.6 against 0.2 gives 0.4.
  cp.m_combinedFriction = 0.5f * (m0.dynamic_friction + m1.dynamic_friction);
  cp.m_combinedRestitution = 0.5f * (m0.bounciness + m1.bounciness);
  return true;
}

btTransform pose_of(const Transform& t, Vec3 offset) {
  return btTransform(bt(t.rotation()), bt(t.transform_point(offset)));
}

bool pose_finite(const Transform& t) { return is_finite(t.position()) && phys::finite(t.rotation()); }

}  // namespace

// Member order matters: the world points at the four members above it, so it has to be built after
// them and destroyed before them.
struct PhysicsWorld::Bullet {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;
};

PhysicsWorld::PhysicsWorld() : bt_(std::make_unique<Bullet>()) {
  for (auto& m : masks_) m = Physics::kAllLayers;
  bt_->world.getPairCache()->setOverlapFilterCallback(&bt_->filter);
  bt_->world.setGravity(bt(gravity_));
  bt_->world.setForceUpdateAllAabbs(false);  // only active objects move; moved ones are refreshed
  gContactAddedCallback = combine_materials;
}

PhysicsWorld::~PhysicsWorld() {
  for (Rigidbody* b : bodies_) destroy_body(*b);
  for (Collider* c : live_colliders()) destroy_standalone(*c);
  gContactAddedCallback = nullptr;
}

btDiscreteDynamicsWorld& PhysicsWorld::bullet() { return bt_->world; }

// The collider is stored on the shape and not on the Bullet object, because the object of a
// compound stands for several colliders. A compound needs a valid child index, else the result is
// null.
Collider* PhysicsWorld::collider_of(const btCollisionObject* o, int child) {
  const btCollisionShape* s = o->getCollisionShape();
  if (s->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
    auto* cs = static_cast<const btCompoundShape*>(s);
    if (child < 0 || child >= cs->getNumChildShapes()) return nullptr;
    return static_cast<Collider*>(cs->getChildShape(child)->getUserPointer());
  }
  return static_cast<Collider*>(s->getUserPointer());
}

// ---- settings ----

void PhysicsWorld::set_gravity(Vec3 g) {
  if (!is_finite(g)) {
    log::warn("Physics: gravity must be finite; keeping the old value");
    return;
  }
  gravity_ = g;
  bt_->world.setGravity(bt(g));
  // Bullet's own setGravity passes over sleeping bodies, which would later wake with the old
  // value.
  for (Rigidbody* b : bodies_)
    if (b->body_ && b->use_gravity) b->body_->setGravity(bt(g));
}

void PhysicsWorld::ignore_layer_collision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    log::warn("Physics: layers are 0..31; ignore_layer_collision(" + std::to_string(a) + ", " +
              std::to_string(b) + ") ignored");
    return;
  }
  // Both masks change together to stay symmetric: ignoring 3 and 5 clears bit 5 of masks_[3] and
  // bit 3 of masks_[5]. Existing objects pick the masks up in refilter_all() at the next sync.
  if (ignore) {
    masks_[a] &= ~(1u << b);
    masks_[b] &= ~(1u << a);
  } else {
    masks_[a] |= 1u << b;
    masks_[b] |= 1u << a;
  }
  filters_dirty_ = true;
}

bool PhysicsWorld::layers_collide(int a, int b) const { return (masks_[a & 31] >> (b & 31)) & 1u; }

// ---- registration ----

void PhysicsWorld::add(Collider& c) {
  if (c.registered_) return;
  c.registered_ = true;
  c.serial_ = next_serial_++;
  c.slot_ = colliders_.size();
  colliders_.push_back(&c);
  mark_dirty(c);
}

std::vector<Collider*>& PhysicsWorld::live_colliders() {
  if (collider_holes_) {
    std::erase(colliders_, nullptr);
    for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->slot_ = i;
    collider_holes_ = 0;
  }
  return colliders_;
}

// The flag keeps the list free of duplicates. An unregistered collider is passed over, since add()
// marks it anyway.
void PhysicsWorld::mark_dirty(Collider& c) {
  if (!c.registered_ || c.dirty_) return;
  c.dirty_ = true;
  dirty_colliders_.push_back(&c);
}

void PhysicsWorld::remove(Collider& c) {
  if (!c.registered_) return;
  c.registered_ = false;
  queue_exits_of(c);
  colliders_[c.slot_] = nullptr;
  ++collider_holes_;
  if (c.dirty_) std::erase(dirty_colliders_, &c);
  c.dirty_ = false;
  destroy_standalone(c);
  if (Rigidbody* b = c.body_; b && c.in_compound_) {
    std::erase(b->parts_, &c);
    c.in_compound_ = false;
    rebuild_body(*b);  // at once: the compound must not keep this collider's shape
  }
  c.body_ = nullptr;
  c.shape_.reset();
}

void PhysicsWorld::add(Rigidbody& b) {
  if (b.registered_) return;
  b.registered_ = true;
  bodies_.push_back(&b);
  b.dirty_ = true;
  dirty_bodies_.push_back(&b);
  // Colliders below may have been static or part of a body further up, so each has to look for its
  // owner again.
  mark_subtree_dirty(b.game_object());
  wheels_dirty_ = true;
}

void PhysicsWorld::remove(Rigidbody& b) {
  if (!b.registered_) return;
  b.registered_ = false;
  destroy_body(b);
  std::erase(bodies_, &b);
  std::erase(dirty_bodies_, &b);
  b.dirty_ = false;
  for (Collider* c : b.parts_) {
    c->in_compound_ = false;
    c->body_ = nullptr;
  }
  b.parts_.clear();
  for (Collider* c : live_colliders())
    if (c->body_ == &b) c->body_ = nullptr;
  mark_subtree_dirty(b.game_object());
  for (WheelCollider* w : b.wheels_) w->body_ = nullptr;
  b.wheels_.clear();
  wheels_dirty_ = true;
}

void PhysicsWorld::add(WheelCollider& w) {
  if (w.registered_) return;
  w.registered_ = true;
  wheels_.push_back(&w);
  wheels_dirty_ = true;
}

void PhysicsWorld::remove(WheelCollider& w) {
  if (!w.registered_) return;
  w.registered_ = false;
  std::erase(wheels_, &w);
  if (w.body_) std::erase(w.body_->wheels_, &w);
  w.body_ = nullptr;
  w.grounded_ = false;
  wheels_dirty_ = true;
}

void PhysicsWorld::mark_subtree_dirty(GameObject& root) {
  for (Collider* c : root.get_components_in_children<Collider>(true)) mark_dirty(*c);
}

// Finds the nearest registered body, starting at the collider's own object. An unregistered one is
// passed over and the search goes on through the parents.
Rigidbody* PhysicsWorld::owner_of(const Collider& c) const {
  for (GameObject* o = &c.game_object(); o; o = o->parent())
    if (auto* b = o->get_component<Rigidbody>(); b && b->registered_) return b;
  return nullptr;
}

// ---- building ----

void PhysicsWorld::build_standalone(Collider& c) {
  if (!c.shape_) return;
  auto obj = std::make_unique<btCollisionObject>();
  obj->setCollisionShape(c.shape_.get());
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  flags |=
      c.is_kinematic_shape() ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c.is_trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  obj->setCollisionFlags(flags);
  // Static colliders sleep, so Bullet stops refreshing their bounds every step (most of a step's
  // cost among thousands of trees); place() refreshes them when game code moves one.
  obj->setActivationState(c.is_kinematic_shape() ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  GameObject* owner = c.body_ ? &c.body_->game_object() : &c.game_object();
  obj->setUserPointer(owner);
  obj->setWorldTransform(pose_of(c.transform(), c.shape_center()));
  c.layer_ = owner->layer;
  bt_->world.addCollisionObject(obj.get(), filter_group(c.layer_), filter_mask(c.layer_));
  c.object_ = std::move(obj);
  c.version_ = c.transform().version();
}

void PhysicsWorld::destroy_standalone(Collider& c) {
  if (!c.object_) return;
  bt_->world.removeCollisionObject(c.object_.get());
  c.object_.reset();
}

void PhysicsWorld::destroy_body(Rigidbody& b) {
  if (!b.body_) return;
  // Velocities survive a rebuild this way. A value already pending is newer than what the Bullet
  // body holds, so it is not overwritten.
  if (!b.has_pending_velocity_) {
    b.pending_velocity_ = phys::vk(b.body_->getLinearVelocity());
    b.has_pending_velocity_ = true;
  }
  if (!b.has_pending_angular_velocity_) {
    b.pending_angular_velocity_ = phys::vk(b.body_->getAngularVelocity());
    b.has_pending_angular_velocity_ = true;
  }
  // The order is fixed by who points at whom: the world at the body, the body at the compound.
  bt_->world.removeRigidBody(b.body_.get());
  b.body_.reset();
  b.compound_.reset();
}

namespace {

// Volume of the bounding box, used as a weight for sharing out mass. A sphere of radius 0.5 counts
// as 1, like a cube of 1 m. The lower limit keeps flat shapes from making the total zero.
float shape_volume(const btCollisionShape& s) {
  btVector3 lo, hi;
  s.getAabb(btTransform::getIdentity(), lo, hi);
  btVector3 e = hi - lo;
  return std::max(float(e.x() * e.y() * e.z()), 1e-9f);
}

// Inertia of a child shape about the body's centre, in the body frame (diagonal kept).
btMatrix3x3 child_inertia(const btCollisionShape& s, const btTransform& t, float mass) {
  btVector3 local(0, 0, 0);
  s.calculateLocalInertia(mass, local);
  const btMatrix3x3& r = t.getBasis();
  // local is diagonal in the shape's own frame; R·I·Rᵀ turns it into the body's frame.
  btMatrix3x3 i = r.scaled(local) * r.transpose();
  btVector3 d = t.getOrigin();
  // Parallel axis theorem for the distance from the centre of mass: 2 kg at d = (3, 0, 0) add 2·9
  // = 18 about y and z and nothing about x.
  btMatrix3x3 shift(d.dot(d) - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(), -d.y() * d.x(),
                    d.dot(d) - d.y() * d.y(), -d.y() * d.z(), -d.z() * d.x(), -d.z() * d.y(),
                    d.dot(d) - d.z() * d.z());
  for (int k = 0; k < 3; ++k) i[k] += shift[k] * mass;
  return i;
}

}  // namespace

void PhysicsWorld::rebuild_body(Rigidbody& b) {
  destroy_body(b);
  b.dirty_ = false;
  if (!b.registered_) return;
  const Transform& bt_t = b.transform();
  if (!pose_finite(bt_t)) {
    log::warn(phys::describe(b) + ": position or rotation is not a finite number; the body is not built");
    return;
  }
  std::sort(b.parts_.begin(), b.parts_.end(),
            [](Collider* x, Collider* y) { return x->serial_ < y->serial_; });

  // Child poses relative to the body's object.
  Quat inv = bt_t.rotation().inverse();
  Vec3 origin = bt_t.position();
  static thread_local std::vector<btTransform> rel;  // rebuilt every step for every car
  static thread_local std::vector<float> volume;
  rel.clear();
  volume.clear();
  float total_volume = 0;
  Vec3 weighted;
  for (Collider* c : b.parts_) {
    Vec3 p = inv * (c->transform().transform_point(c->shape_center()) - origin);
    rel.emplace_back(bt(inv * c->transform().rotation()), bt(p));
    volume.push_back(shape_volume(*c->shape_));
    total_volume += volume.back();
    weighted += p * volume.back();
  }
  Vec3 com = b.center_of_mass;
  if (b.automatic_center_of_mass)
    com = b.parts_.empty() ? Vec3{} : weighted / total_volume;
  else if (!is_finite(com)) {
    log::warn(phys::describe(b) + ": center_of_mass is not finite; using the object's origin");
    com = {};
  }
  b.com_ = com;

  float mass = b.mass;
  if (!(mass > 0) || !std::isfinite(mass)) {
    if (!b.warned_mass_)
      log::warn(phys::describe(b) + ": mass " + std::to_string(b.mass) +
                " is not a positive number; using 1 kg");
    b.warned_mass_ = true;
    mass = 1;
  }
  b.used_mass_ = mass;

  btVector3 inertia(0.1f * mass, 0.1f * mass, 0.1f * mass);  // a 0.5 m ball when there is no shape
  if (b.parts_.empty()) {
    b.compound_ = std::make_unique<btEmptyShape>();
  } else {
    auto compound = std::make_unique<btCompoundShape>(b.parts_.size() > 4);
    btMatrix3x3 sum(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (size_t i = 0; i < b.parts_.size(); ++i) {
      rel[i].setOrigin(rel[i].getOrigin() - bt(com));
      compound->addChildShape(rel[i], b.parts_[i]->shape_.get());
      btMatrix3x3 ci = child_inertia(*b.parts_[i]->shape_, rel[i], mass * volume[i] / total_volume);
      for (int k = 0; k < 3; ++k) sum[k] += ci[k];
      b.parts_[i]->version_ = b.parts_[i]->transform().version() - bt_t.version();
      b.parts_[i]->layer_ = b.game_object().layer;
    }
    inertia = btVector3(std::max(sum[0][0], btScalar(1e-6)), std::max(sum[1][1], btScalar(1e-6)),
                        std::max(sum[2][2], btScalar(1e-6)));
    b.compound_ = std::move(compound);
  }

  bool kinematic = b.is_kinematic;
  btRigidBody::btRigidBodyConstructionInfo info(kinematic ? 0 : mass, nullptr, b.compound_.get(),
                                                kinematic ? btVector3(0, 0, 0) : inertia);
  info.m_friction = 0.6f;
  auto body = std::make_unique<btRigidBody>(info);
  btTransform pose = pose_of(bt_t, com);
  body->setWorldTransform(pose);
  body->setInterpolationWorldTransform(pose);
  int flags = body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body->setCollisionFlags(flags);
  if (kinematic || !b.wheels_.empty()) body->setActivationState(DISABLE_DEACTIVATION);
  body->setUserPointer(&b.game_object());
  b.layer_ = b.game_object().layer;
  bt_->world.addRigidBody(body.get(), filter_group(b.layer_), filter_mask(b.layer_));
  b.body_ = std::move(body);
  b.applied_ = {};
  b.applied_.mass = b.mass;
  b.applied_.is_kinematic = kinematic;
  b.applied_.automatic_center_of_mass = b.automatic_center_of_mass;
  b.applied_.center_of_mass = b.center_of_mass;
  apply_body_settings(b);
  if (!kinematic) {
    if (b.has_pending_velocity_) b.body_->setLinearVelocity(bt(b.pending_velocity_));
    if (b.has_pending_angular_velocity_) b.body_->setAngularVelocity(bt(b.pending_angular_velocity_));
  }
  b.has_pending_velocity_ = b.has_pending_angular_velocity_ = false;
  b.body_->applyCentralForce(bt(b.pending_force_));
  b.body_->applyTorque(bt(b.pending_torque_));
  b.body_->applyCentralImpulse(bt(b.pending_impulse_));
  b.body_->applyTorqueImpulse(bt(b.pending_angular_impulse_));
  b.pending_force_ = b.pending_torque_ = b.pending_impulse_ = b.pending_angular_impulse_ = {};
  b.version_ = bt_t.version();
  for (Collider* c : live_colliders())  // triggers riding on the body carry its object as owner tag
    if (c->body_ == &b && c->object_) c->object_->setUserPointer(&b.game_object());
  wheels_dirty_ = true;
}

// Runs for every body on each structural sync and compares the fields with what was last applied,
// so game code can simply assign them. Most changes go straight to Bullet; kinematic state, mass
// and centre of mass mark the body for a rebuild.
void PhysicsWorld::apply_body_settings(Rigidbody& b) {
  btRigidBody* rb = b.body_.get();
  if (!rb) return;
  Rigidbody::Applied want{b.mass,        b.drag,         b.angular_drag,       b.max_angular_velocity,
                          b.use_gravity, b.is_kinematic, b.collision_detection, b.automatic_center_of_mass,
                          b.center_of_mass};
  if (want == b.applied_) return;
  // A moved centre of mass also needs the body rebuilt: the compound is laid out around it.
  // Below a tenth of a millimetre it is rounding, not a move.
  bool com_moved = want.automatic_center_of_mass != b.applied_.automatic_center_of_mass ||
                   (!want.automatic_center_of_mass &&
                    (want.center_of_mass - b.applied_.center_of_mass).sqr_length() > 1e-8f);
  if (want.is_kinematic != b.applied_.is_kinematic || want.mass != b.applied_.mass || com_moved) {
    b.applied_.is_kinematic = want.is_kinematic;
    if (want.mass != b.applied_.mass) b.warned_mass_ = false;
    b.applied_.mass = want.mass;
    b.applied_.automatic_center_of_mass = want.automatic_center_of_mass;
    b.applied_.center_of_mass = want.center_of_mass;
    b.dirty_ = true;  // mass properties and flags: rebuilt in this sync
    if (std::find(dirty_bodies_.begin(), dirty_bodies_.end(), &b) == dirty_bodies_.end())
      dirty_bodies_.push_back(&b);
  }
  // Damping per second as Bullet applies it: v *= (1 − d)^dt, matching v *= 1 / (1 + drag·dt) per step.
  auto damping = [this](float drag) {
    if (!(drag > 0) || !std::isfinite(drag)) return 0.0f;
    // With drag 1 and dt 0.02 this is 1 - 1.02^-50, about 0.63, and Bullet's (1 - 0.63)^0.02 is
    // again close to 1 / 1.02 per step.
    return std::clamp(1.0f - std::pow(1.0f + drag * dt_, -1.0f / dt_), 0.0f, 1.0f);
  };
  rb->setDamping(damping(b.drag), damping(b.angular_drag));
  if (b.use_gravity) {
    rb->setFlags(rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    rb->setGravity(bt(gravity_));
  } else {
    rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb->setGravity(btVector3(0, 0, 0));
  }
  if (b.collision_detection == CollisionDetectionMode::Discrete) {
    rb->setCcdMotionThreshold(0);
    rb->setCcdSweptSphereRadius(0);
  } else {
    // r is half the smallest side of the bounds. With r = 0.5 a body that moves more than 0.25 m
    // in a step is swept as a sphere of radius 0.4, small enough to stay inside the shape's
    // bounds.
    btVector3 lo, hi;
    rb->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 e = (hi - lo) * 0.5f;
    float r = float(std::min({e.x(), e.y(), e.z()}));
    rb->setCcdMotionThreshold(r * 0.5f);
    rb->setCcdSweptSphereRadius(r * 0.8f);
  }
  // A centre of mass that moved less than the threshold keeps its built value here, so many tiny
  // moves add up and cause a rebuild in the end.
  Rigidbody::Applied keep = b.applied_;
  b.applied_ = want;
  b.applied_.mass = keep.mass;
  b.applied_.is_kinematic = keep.is_kinematic;
  b.applied_.automatic_center_of_mass = keep.automatic_center_of_mass;
  b.applied_.center_of_mass = keep.center_of_mass;
}

void PhysicsWorld::refilter_all() {
  filters_dirty_ = false;
  // Re-adding is what makes the broad phase find the pairs the new masks allow.
  for (Rigidbody* b : bodies_)
    if (btRigidBody* rb = b->body_.get()) {
      b->layer_ = b->game_object().layer;
      bt_->world.removeRigidBody(rb);
      bt_->world.addRigidBody(rb, filter_group(b->layer_), filter_mask(b->layer_));
    }
  for (Collider* c : live_colliders())
    if (btCollisionObject* o = c->object_.get()) {
      c->layer_ = (c->body_ ? c->body_->game_object() : c->game_object()).layer;
      bt_->world.removeCollisionObject(o);
      bt_->world.addCollisionObject(o, filter_group(c->layer_), filter_mask(c->layer_));
    }
}

// ---- sync ----

void PhysicsWorld::sync() {
  const bool pending = !dirty_colliders_.empty() || !dirty_bodies_.empty() || wheels_dirty_ || filters_dirty_;
  if (!pending && Transform::changes() == synced_changes_) return;
  build_pending();
  sync_transforms();
  if (!dirty_colliders_.empty() || !dirty_bodies_.empty()) build_pending();
}

// Settings too: the step's own sync, before Bullet steps.
void PhysicsWorld::sync_structure() {
  if (dispatching_) return;
  if (filters_dirty_) refilter_all();
  for (Rigidbody* b : bodies_) apply_body_settings(*b);
  build_pending();
}

void PhysicsWorld::build_pending() {
  if (dispatching_) return;
  if (filters_dirty_) refilter_all();
  if (dirty_colliders_.empty() && dirty_bodies_.empty()) {
    if (wheels_dirty_) resolve_wheels();
    return;
  }
  auto dirty = std::move(dirty_colliders_);
  dirty_colliders_.clear();
  std::sort(dirty.begin(), dirty.end(), [](Collider* x, Collider* y) { return x->serial_ < y->serial_; });
  std::vector<Rigidbody*> touched = std::move(dirty_bodies_);
  dirty_bodies_.clear();
  // Take the dirty colliders out of wherever they are.
  for (Collider* c : dirty) {
    destroy_standalone(*c);
    if (c->in_compound_ && c->body_) {
      std::erase(c->body_->parts_, c);
      touched.push_back(c->body_);
    }
    c->in_compound_ = false;
    c->body_ = nullptr;
  }
  for (Rigidbody* b : touched) destroy_body(*b);  // before their old shapes go
  // Build the new shapes and place them.
  for (Collider* c : dirty) {
    c->dirty_ = false;
    c->body_ = owner_of(*c);
    c->scale_ = c->transform().lossy_scale();
    c->shape_ = c->build_shape(c->scale_);
    if (!c->shape_) continue;
    c->shape_->setUserPointer(c);
    if (c->body_ && !c->is_trigger && c->joins_compound()) {
      c->in_compound_ = true;
      c->body_->parts_.push_back(c);
      touched.push_back(c->body_);
    } else {
      build_standalone(*c);
    }
  }
  std::sort(touched.begin(), touched.end());
  touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
  // Bodies in the order they joined, so rebuilding is deterministic.
  for (Rigidbody* b : bodies_)
    if (std::find(touched.begin(), touched.end(), b) != touched.end()) rebuild_body(*b);
  resolve_wheels();
}

void PhysicsWorld::sync_transforms() {
  for (Rigidbody* b : bodies_) {
    btRigidBody* rb = b->body_.get();
    if (!rb) continue;
    const Transform& t = b->transform();
    unsigned v = t.version();
    if (v != b->version_) {
      if (!pose_finite(t)) {
        log::warn(phys::describe(*b) +
                  ": position or rotation set to a non-finite value; the body stays where it was");
        btTransform back = rb->getWorldTransform() * btTransform(btQuaternion::getIdentity(), bt(-b->com_));
        b->transform().set_position_and_rotation(phys::vk(back.getOrigin()), phys::vk(back.getRotation()));
        v = t.version();
      } else {
        btTransform pose = pose_of(t, b->com_);
        rb->setWorldTransform(pose);
        if (!b->is_kinematic) {
          rb->setInterpolationWorldTransform(pose);
          rb->activate(true);
        }
        bt_->world.updateSingleAabb(rb);
      }
      b->version_ = v;
    }
    if (b->layer_ != b->game_object().layer) filters_dirty_ = true;
    for (Collider* c : b->parts_)
      if (c->transform().version() - v != c->version_) {
        b->dirty_ = true;
        dirty_bodies_.push_back(b);
        break;
      }
  }
  for (Collider* c : live_colliders()) {
    if (!c->object_) continue;
    if (c->transform().version() != c->version_) {
      if (c->transform().lossy_scale() != c->scale_) {
        mark_dirty(*c);
        continue;
      }
      place(*c);
    }
    const GameObject& owner = c->body_ ? c->body_->game_object() : c->game_object();
    if (c->layer_ != owner.layer) filters_dirty_ = true;
  }
  if (filters_dirty_) refilter_all();
  synced_changes_ = Transform::changes();
}

void PhysicsWorld::place(Collider& c) {
  if (!c.object_) return;
  const Transform& t = c.transform();
  if (!pose_finite(t)) {
    log::warn(phys::describe(c) +
              ": position or rotation is not a finite number; the collider stays where it was");
    // Recorded although the pose was refused, so the warning comes once per change and not on each
    // sync.
    c.version_ = t.version();
    return;
  }
  c.object_->setWorldTransform(pose_of(t, c.shape_center()));
  bt_->world.updateSingleAabb(c.object_.get());
  c.version_ = t.version();
}

// Works the links between wheels and bodies out afresh, each wheel going to the nearest registered
// body at or above it. Bodies with wheels are kept awake and have their sprung mass shared out
// again.
void PhysicsWorld::resolve_wheels() {
  wheels_dirty_ = false;
  for (Rigidbody* b : bodies_) b->wheels_.clear();
  for (WheelCollider* w : wheels_) {
    w->body_ = nullptr;
    for (GameObject* o = &w->game_object(); o && !w->body_; o = o->parent())
      if (auto* b = o->get_component<Rigidbody>(); b && b->registered_) w->body_ = b;
    if (w->body_) w->body_->wheels_.push_back(w);
  }
  for (Rigidbody* b : bodies_) {
    if (b->wheels_.empty()) continue;
    if (b->body_) b->body_->setActivationState(DISABLE_DEACTIVATION);
    WheelCollider::share_sprung_mass(*b);
  }
}

// ---- step ----

void PhysicsWorld::fixed_step(float dt) {
  dt_ = dt;
  sync_structure();
  sync_transforms();
  if (!dirty_colliders_.empty() || !dirty_bodies_.empty()) sync_structure();
  for (Rigidbody* b : bodies_)
    if (b->body_) {
      b->pre_step_velocity_ = phys::vk(b->body_->getLinearVelocity());
      b->step_from_position_ = b->transform().position();
      b->step_from_rotation_ = b->transform().rotation();
      b->stepped_ = true;
    }
  for (Rigidbody* b : bodies_)
    if (!b->wheels_.empty()) WheelCollider::step_vehicle(*b, *this, dt);
  bt_->world.stepSimulation(dt, 0, dt);
  write_back();
  gather_events();
}

void PhysicsWorld::end_frame() {
  DrawPoses* poses = engine().find_service<DrawPoses>();
  if (poses) poses->clear();
  for (Rigidbody* b : bodies_) {
    if (b->interpolation == RigidbodyInterpolation::None || !b->body_) continue;
    if (!poses) poses = &DrawPoses::get();
    poses->set(b->game_object(), Mat4::trs(b->drawn_position(), b->drawn_rotation(), b->transform().lossy_scale()));
  }
}

void PhysicsWorld::write_back() {
  for (Rigidbody* b : bodies_) {
    btRigidBody* rb = b->body_.get();
    // Kinematic bodies follow their transform instead of driving it, and a sleeping body has not
    // moved.
    if (!rb || b->is_kinematic || !rb->isActive()) continue;
    btVector3 w = rb->getAngularVelocity();
    float cap = b->max_angular_velocity;
    // Shortens the spin but keeps its axis: 10 rad/s under a cap of 7 is scaled by 0.7.
    if (std::isfinite(cap) && cap >= 0 && w.length2() > cap * cap)
      rb->setAngularVelocity(w * (cap / w.length()));
    btTransform pose = rb->getWorldTransform() * btTransform(btQuaternion::getIdentity(), bt(-b->com_));
    if (!phys::finite(pose.getOrigin()) || !phys::finite(rb->getLinearVelocity()) ||
        !phys::finite(rb->getAngularVelocity())) {
      log::warn(phys::describe(*b) +
                ": the step gave a non-finite pose or velocity; the body is reset to rest");
      rb->setLinearVelocity(btVector3(0, 0, 0));
      rb->setAngularVelocity(btVector3(0, 0, 0));
      // The transform has not been written yet in this step, so it still holds the pose from
      // before.
      rb->setWorldTransform(pose_of(b->transform(), b->com_));
      rb->setInterpolationWorldTransform(rb->getWorldTransform());
      continue;
    }
    b->transform().set_position_and_rotation(phys::vk(pose.getOrigin()),
                                             phys::vk(pose.getRotation()).normalized());
    // Without this the next sync would take the write for a move by game code and wake the body.
    b->version_ = b->transform().version();
  }
}

// ---- events ----

void PhysicsWorld::gather_events() {
  auto velocity_of = [](const Collider* c) {
    Rigidbody* b = c->attached_rigidbody();
    return b && b->body_ ? b->pre_step_velocity_ : Vec3{};
  };
  // Keyed by the two serials, lower one first, so events come out in registration order and not in
  // Bullet's.
  std::map<PairKey, Pair> now;
  btCollisionDispatcher& d = bt_->dispatcher;
  for (int i = 0, n = d.getNumManifolds(); i < n; ++i) {
    btPersistentManifold* m = d.getManifoldByIndexInternal(i);
    int points = m->getNumContacts();
    // Bullet keeps a manifold for pairs whose bounds overlap, even when no points are near enough
    // to count.
    if (!points) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    bool trigger = !o0->hasContactResponse() || !o1->hasContactResponse();
    for (int j = 0; j < points; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      Collider* c0 = collider_of(o0, pt.m_index0);
      Collider* c1 = collider_of(o1, pt.m_index1);
      if (!c0 || !c1 || c0 == c1 || !c0->registered_ || !c1->registered_) continue;
      // The collider registered first is always a, whichever side Bullet put it on. flip records
      // the swap, so that normals can be turned to point towards a.
      bool flip = c0->serial_ > c1->serial_;
      Collider* a = flip ? c1 : c0;
      Collider* b = flip ? c0 : c1;
      auto [it, fresh] = now.try_emplace(PairKey{a->serial_, b->serial_});
      Pair& p = it->second;
      if (fresh) {
        p.a = a;
        p.b = b;
        p.trigger = trigger;
        p.min_distance = pt.getDistance();
        p.relative_velocity = velocity_of(b) - velocity_of(a);
      }
      p.min_distance = std::min(p.min_distance, float(pt.getDistance()));
      // A distant point still counts for min_distance above, but is not reported as a contact.
      // Triggers report none.
      if (trigger || pt.getDistance() > kKeepTouching) continue;
      Vec3 normal = phys::vk(pt.m_normalWorldOnB) * (flip ? -1.0f : 1.0f);  // towards a
      Vec3 at = phys::vk((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      p.contacts.push_back(ContactPoint{at, normal, float(pt.getDistance()), a, b});
      p.impulse += normal * float(pt.m_appliedImpulse);
    }
  }
  events_.clear();
  // A pair from the last step ends when it has no points left or has drifted more than
  // kKeepTouching apart. Exits are listed before enters and stays.
  for (auto& [key, p] : pairs_) {
    auto it = now.find(key);
    bool still = it != now.end() && it->second.min_distance <= kKeepTouching;
    if (!still) {
      Pair gone = p;
      gone.contacts.clear();
      gone.impulse = {};
      events_.push_back(Event{EventKind::Exit, std::move(gone)});
    }
  }
  std::map<PairKey, Pair> touching;
  for (auto& [key, p] : now) {
    bool was = pairs_.count(key) > 0;
    // Starting takes real contact, while staying allows a small gap: at 0.005 m a known pair gets
    // Stay, but a new one gets no Enter yet.
    if (p.min_distance > (was ? kKeepTouching : 0.0f)) continue;
    // The event takes a copy, because the pair itself is moved into touching right after.
    events_.push_back(Event{was ? EventKind::Stay : EventKind::Enter, p});
    touching.emplace(key, std::move(p));
  }
  pairs_ = std::move(touching);
}

void PhysicsWorld::queue_exits_of(Collider& c) {
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->second.a.get() == &c || it->second.b.get() == &c) {
      Pair gone = it->second;
      gone.contacts.clear();
      gone.impulse = {};
      queued_.push_back(Event{EventKind::Exit, std::move(gone)});
      it = pairs_.erase(it);
    } else {
      ++it;
    }
  }
}

void PhysicsWorld::flush_events_of(Collider& c) {
  std::vector<Event> now, later;
  for (Event& e : queued_)
    (e.pair.a.get() == &c || e.pair.b.get() == &c ? now : later).push_back(std::move(e));
  // Put back before delivery, since callbacks may queue more events.
  queued_ = std::move(later);
  // This can run inside a delivery that is already under way, when a callback destroys something.
  // Restoring the old value keeps the outer delivery marked.
  bool outer = std::exchange(dispatching_, true);
  for (const Event& e : now) deliver(e);
  dispatching_ = outer;
}

void PhysicsWorld::after_fixed_step() {
  std::vector<Event> events = std::move(queued_);
  queued_.clear();
  events.insert(events.end(), std::make_move_iterator(events_.begin()),
                std::make_move_iterator(events_.end()));
  events_.clear();
  dispatching_ = true;
  // A handler that asks for a scene load ends the old scene: the events after it are not told.
  const Engine& engine = Engine::current();
  for (const Event& e : events) {
    if (engine.scene_load_pending()) break;
    deliver(e);
  }
  dispatching_ = false;
}

namespace {

// The objects told about a collider's events: its own and its body's.
template <class F>
void for_each_receiver(Collider& c, F&& call) {
  GameObject* own = &c.game_object();
  Rigidbody* b = c.attached_rigidbody();
  GameObject* body = b ? &b->game_object() : nullptr;
  // When the body sits on the collider's own object, that object is told only once.
  for (GameObject* o : {own, body == own ? nullptr : body}) {
    if (!o) continue;
    const auto& comps = o->components();
    // Indexed with both limits because a callback may add or remove components: added ones are not
    // called for this event, and removed ones do not lead past the end.
    for (size_t i = 0, n = comps.size(); i < n && i < comps.size(); ++i)
      if (comps[i]->is_active_and_enabled()) call(*comps[i]);
  }
}

Collision collision_for(Collider& self, Collider& other, const Vec3& relative, const Vec3& impulse,
                        const std::vector<ContactPoint>& contacts, bool flip) {
  Collision c;
  c.collider = &other;
  c.rigidbody = other.attached_rigidbody();
  c.game_object = &other.game_object();
  c.this_collider = &self;
  // The pair stores the velocity of b minus that of a, with normal and impulse as seen by a. That
  // suits a as the receiver; for b all three are negated.
  c.relative_velocity = flip ? -relative : relative;
  c.impulse = flip ? -impulse : impulse;
  c.contacts.reserve(contacts.size());
  for (const ContactPoint& p : contacts)
    c.contacts.push_back(ContactPoint{p.point, flip ? -p.normal : p.normal, p.separation, &self, &other});
  return c;
}

}  // namespace

void PhysicsWorld::deliver(const Event& e) {
  Collider* a = e.pair.a.get();
  Collider* b = e.pair.b.get();
  // A collider destroyed since the event was recorded leaves a null here, and the event is
  // dropped.
  if (!a || !b) return;
  if (e.pair.trigger) {
    auto send = [&](Collider& self, Collider& other) {
      for_each_receiver(self, [&](Component& comp) {
        switch (e.kind) {
          case EventKind::Enter:
            comp.on_trigger_enter(other);
            break;
          case EventKind::Stay:
            comp.on_trigger_stay(other);
            break;
          case EventKind::Exit:
            comp.on_trigger_exit(other);
            break;
        }
      });
    };
    send(*a, *b);
    send(*b, *a);
    return;
  }
  auto send = [&](Collider& self, Collider& other, bool flip) {
    Collision c = collision_for(self, other, e.pair.relative_velocity, e.pair.impulse, e.pair.contacts, flip);
    for_each_receiver(self, [&](Component& comp) {
      switch (e.kind) {
        case EventKind::Enter:
          comp.on_collision(c);
          break;
        case EventKind::Stay:
          comp.on_collision_stay(c);
          break;
        case EventKind::Exit:
          comp.on_collision_exit(c);
          break;
      }
    });
  };
  send(*a, *b, false);
  send(*b, *a, true);
}

// Forgets pairs and waiting events without sending exits.
void PhysicsWorld::scene_unloaded() {
  pairs_.clear();
  queued_.clear();
  events_.clear();
}

// ---- queries ----

namespace {

// A cast's query from origin along direction, or nothing when the cast is refused or empty.
std::optional<phys::RayQuery> ray_query(Vec3 origin, Vec3 direction, float max_distance, std::uint32_t mask,
                                        bool hit_triggers) {
  if (!is_finite(origin) || !is_finite(direction) || direction.sqr_length() < 1e-12f ||
      std::isnan(max_distance)) {
    log::warn("Physics: ray cast with a non-finite origin or a zero or non-finite direction refused");
    return std::nullopt;
  }
  if (!(max_distance > 0)) return std::nullopt;
  float len = std::min(max_distance, 1e6f);
  std::optional<phys::RayQuery> q(std::in_place, bt(origin), bt(origin + direction.normalized() * len));
  q->mask = mask;
  q->hit_triggers = hit_triggers;
  return q;
}

}  // namespace

bool PhysicsWorld::hits_triggers(QueryTriggers triggers) const {
  return triggers == QueryTriggers::Collide || (triggers == QueryTriggers::UseGlobal && queries_hit_triggers);
}

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float max_distance, std::uint32_t mask,
                           QueryTriggers triggers, RaycastHit* hit) {
  auto q = ray_query(origin, direction, max_distance, mask, hits_triggers(triggers));
  if (!q) return false;
  sync();
  q->run(bt_->world);
  if (!q->hasHit()) return false;
  if (hit) *hit = q->best;
  return true;
}

void PhysicsWorld::raycast_past(const GameObject& self, std::span<RayCast> casts, std::uint32_t mask,
                                QueryTriggers triggers) {
  static thread_local std::vector<std::optional<phys::RayQuery>> queries;
  queries.clear();
  btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
  for (RayCast& c : casts) {
    c.hit = false;
    queries.push_back(ray_query(c.origin, c.direction, c.max_distance, mask, hits_triggers(triggers)));
    if (!queries.back()) continue;
    for (const btVector3& p : {queries.back()->from, queries.back()->to}) {
      lo.setMin(p);
      hi.setMax(p);
    }
  }
  if (lo.x() > hi.x()) return;  // every cast refused
  sync();
  static thread_local std::vector<const btDbvtNode*> leaves;
  phys::leaves_in(bt_->world, lo, hi, leaves);
  for (size_t i = 0; i < casts.size(); ++i) {
    std::optional<phys::RayQuery>& q = queries[i];
    if (!q) continue;
    q->ignore = &self;  // a collider joins the nearest body above it, so self's body is under self too
    q->run(leaves);
    casts[i].hit = q->hasHit();
    if (casts[i].hit) casts[i].result = q->best;
  }
}

std::vector<RaycastHit> PhysicsWorld::raycast_all(Vec3 origin, Vec3 direction, float max_distance,
                                                  std::uint32_t mask, QueryTriggers triggers) {
  auto q = ray_query(origin, direction, max_distance, mask, hits_triggers(triggers));
  if (!q) return {};
  sync();
  q->all = true;
  q->run(bt_->world);
  std::sort(q->hits.begin(), q->hits.end(),
            [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
  return std::move(q->hits);
}

}  // namespace vk
