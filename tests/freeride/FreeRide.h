#pragma once
// The real free-ride world (scene 1) with the real player car, one physics step per frame.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "harness/TestWorld.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "profile/Prefs.h"
#include "vehicle/RovakCarControllerV2.h"

namespace vkt {

constexpr float kStep = 0.02f;

// Whole-map checks (every spawn point, whole loops) run in the optimised CI build only.
inline bool heavy() { return std::getenv("VELKOR_ALL_LEVELS") != nullptr; }

class FreeRide {
 public:
  explicit FreeRide(int map, bool story = false) {
    prefs::set_int("STORY", story ? 1 : 0);
    prefs::set_int("MAP", map);
    for (const char* k : {"ABS", "TCS", "ESP", "HELP"}) prefs::set_int(k, 1);
  }
  void load() {
    w.engine().load_scene_now(1);
    frames(1);
  }
  vk::Engine& engine() { return w.engine(); }
  RovakCarControllerV2& car() { return *engine().find_component<RovakCarControllerV2>(); }
  vk::Rigidbody& body() { return *car().body(); }
  vk::Vec3 position() { return car().transform().position(); }
  float yaw() { return car().transform().euler_angles().y; }
  void frames(int n) { w.frames(n, kStep); }
  void gas(float v) { engine().service<vk::Input>().set_axis("Vertical", v); }
  void steer(float v) { engine().service<vk::Input>().set_axis("Horizontal", v); }
  void teleport(vk::Vec3 p, float yaw) {
    car().transform().set_position_and_rotation(p, vk::Quat::euler(0, yaw, 0));
    body().set_velocity({});
    body().set_angular_velocity({});
  }
  // A site's marker object of the current map (its position and heading).
  vk::GameObject* site(const std::string& name) {
    for (const char* root : {"OLD_MAP/SITES/MARKS/", "NEW_MAP/SITES/MARKS/", "NEW_MAP2/SITES/MARKS/"})
      if (vk::GameObject* o = w.object(root + name)) return o;
    return nullptr;
  }

  TestWorld w;
};

// Speed for the bend over the next four points of a closed route from `at`: the heading change
// as a radius, taken at about 3 m/s² sideways.
inline float bend_kmh(const std::vector<vk::Vec3>& pts, size_t at) {
  auto dir = [&](size_t i) {
    vk::Vec3 a = pts[i % pts.size()], b = pts[(i + 1) % pts.size()];
    return std::atan2(b.x - a.x, b.z - a.z);
  };
  float turn = 0;
  for (size_t i = at; i < at + 4; ++i) {
    float d = dir(i + 1) - dir(i);
    while (d > M_PI) d -= 2 * float(M_PI);
    while (d < -M_PI) d += 2 * float(M_PI);
    turn += std::fabs(d);
  }
  const float length = vk::distance(pts[at % pts.size()], pts[(at + 4) % pts.size()]);
  const float radius = turn > 1e-3f ? length / turn : 1e6f;
  return std::sqrt(3.0f * radius) * 3.6f;
}

// A road surface: a collider under a roads group's SURFACE.
inline bool is_road(const vk::Collider* c) {
  for (const vk::GameObject* o = c ? &c->game_object() : nullptr; o; o = o->parent())
    if (o->name == "SURFACE") return true;
  return false;
}

// What lies straight below a point (looking from `above` it), or null. Under the car, look from
// below its body.
inline vk::Collider* ground_below(vk::Vec3 p, float above = 3) {
  vk::RaycastHit hit;
  if (!vk::Physics::raycast(p + vk::Vec3{0, above, 0}, {0, -1, 0}, &hit, above + 5, vk::Physics::kAllLayers,
                            vk::QueryTriggers::Ignore))
    return nullptr;
  return hit.collider;
}

// Remembers what the car's body touches besides roads and terrain.
class Touches : public vk::Component {
  VK_COMPONENT(Touches)
  std::set<std::string> others;
  void on_collision_stay(const vk::Collision& c) override { note(c); }
  void on_collision(const vk::Collision& c) override { note(c); }
  void note(const vk::Collision& c) {
    if (!is_road(c.collider) && c.game_object && c.game_object->name != "TERRAIN") others.insert(c.game_object->name);
  }
};

}  // namespace vkt
