#pragma once
// The driving sandbox (a test scene loaded as scene 1) with the real player car, stepped one physics
// step per frame.
#include <string>
#include <utility>
#include <vector>

#include "harness/TestWorld.h"
#include "menu/MENU_MANAGER.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "profile/Prefs.h"
#include "scene/LOCATION_MANAGER.h"
#include "vehicle/RovakCarControllerV2.h"

namespace vkt {

constexpr float kStep = 0.02f;  // one physics step per frame

struct SandboxOptions {
  std::vector<std::pair<std::string, int>> keys = {
      {"ABS", 1}, {"TCS", 1}, {"ESP", 1}, {"HELP", 1}, {"DEFORM", 1}};
  int map = 0;      // the map the sandbox stands in for (2: the snow map, where the rink is ice)
  int weather = 1;  // the menu's weather of this visit (2 rain)
};

class Sandbox {
 public:
  explicit Sandbox(SandboxOptions o = {}) {
    for (auto& [k, v] : o.keys) prefs::set_int(k, v);
    // Set after the world's reset of class state, which would undo it.
    LOCATION_MANAGER::CURRENT_MAP = o.map;
    MENU_MANAGER::WEATHER = o.weather;
    world.engine().load_scene_now(1);
    world.frames(1, kStep);
    car = world.engine().find_component<RovakCarControllerV2>();
  }
  vk::Engine& engine() { return world.engine(); }
  vk::Rigidbody& body() { return *car->body(); }
  vk::Input& input() { return engine().service<vk::Input>(); }

  void frames(int n) { world.frames(n, kStep); }
  void seconds(float s) { frames(int(s / kStep + 0.5f)); }
  // Moves the car, at rest, to a point facing a yaw (degrees; 90 faces +x).
  void teleport(vk::Vec3 p, float yaw) {
    car->transform().set_position_and_rotation(p, vk::Quat::euler(0, yaw, 0));
    body().set_velocity({});
    body().set_angular_velocity({});
  }
  // Keyboard axes as a desktop player holds them.
  void gas(float v) { input().set_axis("Vertical", v); }
  void steer(float v) { input().set_axis("Horizontal", v); }
  float kmh() const { return car->speed; }
  vk::Vec3 position() const { return car->transform().position(); }

  TestWorld world{WorldOptions{.assets = sandbox_assets()}};
  RovakCarControllerV2* car = nullptr;
};

// The start of the sandbox's 1 km asphalt straight, facing along it (+x).
inline constexpr vk::Vec3 kStraight{210, 20.1f, 200};
inline constexpr float kStraightYaw = 90;

}  // namespace vkt
