/*
 * Ties a collider component to the physics world and to its material. Enabling registers it,
 * disabling removes it, and refresh() only marks it, so the shape is rebuilt at the world's next
 * sync. Disabling, refreshing and destroying look the world up and do nothing when there is none.
 */
#include "platform/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/AssetDb.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace vk {

// The requested name is stored even when the lookup fails, so the collider's cache still matches
// and the warning is not repeated at each contact. A bad value costs only its own field: that one
// keeps its default, and a bounciness of 1.7 becomes 1.
PhysicsMaterial PhysicsMaterial::find(const std::string& name) {
  PhysicsMaterial m;
  m.name = name;
  if (name.empty() || !Engine::exists()) return m;
  const nlohmann::json* d = Engine::current().assets().find(AssetKind::PhysicsMaterial, name);
  if (!d || !d->is_object()) {
    log::warn("Physics: no physics material \"" + name + "\"; using the default friction");
    return m;
  }
  auto read = [&](const char* key, float& out, float lo, float hi) {
    if (!d->contains(key)) return;
    const auto& v = (*d)[key];
    if (!v.is_number() || !std::isfinite(v.get<float>())) {
      log::warn("Physics: physics material \"" + name + "\": " + key + " is not a number; using " +
                std::to_string(out));
      return;
    }
    out = std::clamp(v.get<float>(), lo, hi);
  };
  read("static_friction", m.static_friction, 0, 1e6f);
  read("dynamic_friction", m.dynamic_friction, 0, 1e6f);
  read("bounciness", m.bounciness, 0, 1);
  return m;
}

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::fields(FieldVisitor& v) {
  v("is_trigger", is_trigger);
  v("material", material);
}

const PhysicsMaterial& Collider::physics_material() const {
  if (!material_cached_ || material_cache_.name != material.name) {
    material_cache_ = PhysicsMaterial::find(material.name);
    material_cached_ = true;
  }
  return material_cache_;
}

void Collider::refresh() {
  if (auto* w = engine().find_service<PhysicsWorld>()) w->mark_dirty(*this);
}

void Collider::on_enable() { engine().service<PhysicsWorld>().add(*this); }

void Collider::on_disable() {
  if (auto* w = engine().find_service<PhysicsWorld>()) w->remove(*this);
}

// deliver() drops an event once either collider is gone, so the exits queued by remove() are sent
// now.
void Collider::on_destroy() {
  if (auto* w = engine().find_service<PhysicsWorld>()) w->flush_events_of(*this);
}

}  // namespace vk
