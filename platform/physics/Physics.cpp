/*
 * Forwards scene-wide physics calls to the physics world of the current engine. It keeps no state
 * of its own: the world is looked up on each call, so settings and results belong to the engine
 * that is current at that moment.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace vk {

namespace {
PhysicsWorld& world() { return Engine::current().service<PhysicsWorld>(); }
}  // namespace

bool Physics::raycast(Vec3 origin, Vec3 direction, RaycastHit* hit, float max_distance,
                      std::uint32_t layer_mask, QueryTriggers triggers) {
  // The world syncs before it casts, so objects moved since the last step are met at their new
  // place.
  return world().raycast(origin, direction, max_distance, layer_mask, triggers, hit);
}

std::vector<RaycastHit> Physics::raycast_all(Vec3 origin, Vec3 direction, float max_distance,
                                             std::uint32_t layer_mask, QueryTriggers triggers) {
  return world().raycast_all(origin, direction, max_distance, layer_mask, triggers);
}

void Physics::ignore_layer_collision(int a, int b, bool ignore) {
  world().ignore_layer_collision(a, b, ignore);
}
// Inverted, as the world's masks store which layers do collide.
bool Physics::get_ignore_layer_collision(int a, int b) { return !world().layers_collide(a, b); }
Vec3 Physics::gravity() { return world().gravity(); }
void Physics::set_gravity(Vec3 g) { world().set_gravity(g); }
bool Physics::queries_hit_triggers() { return world().queries_hit_triggers; }
void Physics::set_queries_hit_triggers(bool on) { world().queries_hit_triggers = on; }

}  // namespace vk
