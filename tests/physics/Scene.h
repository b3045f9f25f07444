#pragma once
// Small physics scenes built in code: ground, a four-wheel car, an event recorder.
#include <string>
#include <vector>

#include "harness/TestWorld.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace vkt {

constexpr float kStep = 0.02f;

// One fixed step per frame.
inline void steps(vk::Engine& e, int n) { e.run_frames(n, kStep); }

// A flat static box whose top face is at y = top.
inline vk::GameObject* ground(vk::Engine& e, float top = 0, float size = 2000) {
  vk::GameObject* g = e.create_object("Ground");
  g->transform().set_position({0, top - 0.5f, 0});
  g->add_component<vk::BoxCollider>()->size = {size, 1, size};
  return g;
}

struct Car {
  vk::GameObject* root = nullptr;
  vk::Rigidbody* body = nullptr;
  vk::WheelCollider* wheels[4] = {};  // front left, front right, rear left, rear right
  float speed() const { return body->velocity().length(); }
  void brake(float front, float rear) {
    wheels[0]->brake_torque = wheels[1]->brake_torque = front;
    wheels[2]->brake_torque = wheels[3]->brake_torque = rear;
  }
};

// A 1,200 kg car on four default wheels; the chassis box stays clear of the road at rest.
inline Car car(vk::Engine& e, vk::Vec3 at, const std::string& name = "Car") {
  Car c;
  c.root = e.create_object(name);
  c.root->transform().set_position(at);
  c.body = c.root->add_component<vk::Rigidbody>();
  c.body->mass = 1200;
  c.body->angular_drag = 0.05f;
  auto* box = c.root->add_component<vk::BoxCollider>();
  box->size = {1.8f, 0.5f, 4.2f};
  box->center = {0, 0.1f, 0};
  const char* names[4] = {"FL", "FR", "RL", "RR"};
  vk::Vec3 spots[4] = {{-0.8f, 0, 1.3f}, {0.8f, 0, 1.3f}, {-0.8f, 0, -1.3f}, {0.8f, 0, -1.3f}};
  for (int i = 0; i < 4; ++i) {
    vk::GameObject* w = e.create_object(names[i], c.root);
    w->transform().set_local_position(spots[i]);
    c.wheels[i] = w->add_component<vk::WheelCollider>();
  }
  return c;
}

// Records every physics event on its object, in order.
class EventLog : public vk::Component {
  VK_COMPONENT(EventLog)
  std::vector<std::string> log;
  std::vector<vk::Collision> collisions;
  int count(const std::string& what) const {
    int n = 0;
    for (auto& s : log) n += s.rfind(what, 0) == 0;
    return n;
  }
  void on_trigger_enter(vk::Collider& c) override { log.push_back("enter " + c.game_object().name); }
  void on_trigger_stay(vk::Collider& c) override { log.push_back("stay " + c.game_object().name); }
  void on_trigger_exit(vk::Collider& c) override { log.push_back("exit " + c.game_object().name); }
  void on_collision(const vk::Collision& c) override {
    log.push_back("hit " + c.game_object->name);
    collisions.push_back(c);
  }
  void on_collision_stay(const vk::Collision& c) override { log.push_back("touch " + c.game_object->name); }
  void on_collision_exit(const vk::Collision& c) override { log.push_back("part " + c.game_object->name); }
};

// Collects warnings for the life of the object.
struct Warnings {
  std::vector<std::string> lines;
  Warnings() {
    vk::log::set_warning_sink([this](std::string_view l) { lines.emplace_back(l); });
  }
  ~Warnings() { vk::log::set_warning_sink({}); }
  bool any(const std::string& part) const {
    for (auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
};

}  // namespace vkt
