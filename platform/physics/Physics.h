#pragma once
// Scene-wide physics queries and settings, on the live engine's physics world.
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace vk {

class Collider;
class Rigidbody;
class GameObject;

struct RaycastHit {
  Vec3 point;
  Vec3 normal;
  float distance = 0;
  Collider* collider = nullptr;  // valid until the next step or structural change
  Rigidbody* rigidbody = nullptr;
  GameObject* game_object = nullptr;
  int triangle_index = -1;  // mesh and terrain hits
};

// A cast of raycast_past: the ray in, the closest hit out.
struct RayCast {
  Vec3 origin;
  Vec3 direction;
  float max_distance = std::numeric_limits<float>::infinity();
  bool hit = false;
  RaycastHit result;  // when hit
};

enum class QueryTriggers { UseGlobal, Ignore, Collide };

class Physics {
 public:
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr std::uint32_t kAllLayers = 0xffffffffu;
  // Every layer but the "ignore ray casts" one.
  static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // Closest hit along the ray within max_distance, on the layers of layer_mask. A zero or
  // non-finite direction or origin is refused with a warning.
  static bool raycast(Vec3 origin, Vec3 direction, RaycastHit* hit = nullptr, float max_distance = kInfinity,
                      std::uint32_t layer_mask = kDefaultRaycastLayers,
                      QueryTriggers triggers = QueryTriggers::UseGlobal);
  // Casts that start close together, each answered as raycast would answer it alone but passing
  // through self: its colliders, those of the objects under it and its rigidbody's (a car looking
  // past its own body). Cheaper than one raycast each: the world is searched once for all of them.
  static void raycast_past(const GameObject& self, std::span<RayCast> casts,
                           std::uint32_t layer_mask = kDefaultRaycastLayers,
                           QueryTriggers triggers = QueryTriggers::UseGlobal);
  // One hit per collider, nearest first.
  static std::vector<RaycastHit> raycast_all(Vec3 origin, Vec3 direction, float max_distance = kInfinity,
                                             std::uint32_t layer_mask = kDefaultRaycastLayers,
                                             QueryTriggers triggers = QueryTriggers::UseGlobal);

  // Colliders whose shapes overlap a sphere, or a box of half extents turned by orientation, each
  // once, in no particular order. The pointers hold until the next step or structural change.
  static std::vector<Collider*> overlap_sphere(Vec3 center, float radius, std::uint32_t layer_mask = kAllLayers,
                                               QueryTriggers triggers = QueryTriggers::UseGlobal);
  static std::vector<Collider*> overlap_box(Vec3 center, Vec3 half_extents, Quat orientation = Quat::identity(),
                                            std::uint32_t layer_mask = kAllLayers,
                                            QueryTriggers triggers = QueryTriggers::UseGlobal);
  // The first collider a sphere of radius meets moving from origin along direction: a ray cast
  // with thickness. Colliders the sphere already overlaps at its start are not met (ask
  // overlap_sphere). hit->point lies on the collider's surface; distance is how far the centre went.
  static bool sphere_cast(Vec3 origin, float radius, Vec3 direction, RaycastHit* hit = nullptr,
                          float max_distance = kInfinity, std::uint32_t layer_mask = kDefaultRaycastLayers,
                          QueryTriggers triggers = QueryTriggers::UseGlobal);

  static void ignore_layer_collision(int a, int b, bool ignore = true);
  static bool get_ignore_layer_collision(int a, int b);
  static Vec3 gravity();
  static void set_gravity(Vec3 g);
  // Whether ray casts with QueryTriggers::UseGlobal hit triggers (default true).
  static bool queries_hit_triggers();
  static void set_queries_hit_triggers(bool on);
};

}  // namespace vk
