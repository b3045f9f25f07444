#pragma once
// The police car: its detection zone starts a chase, it hands itself to its chase driver during
// one, fills the arrest meter while the player stays slow beside it and turns the chase into the
// wanted state when the player gets away.
#include "events/RovakAICarController3.h"
#include "platform/core/Component.h"
#include "vehicle/RovakCarControllerV2.h"

class POLICE_AI : public vk::Component {
  VK_COMPONENT(POLICE_AI)
  vk::Ref<vk::GameObject> UI;                  // the arrest meter display
  vk::Ref<RovakCarControllerV2> AI;            // the police car's controller (its own when not set)
  vk::Ref<RovakAICarController3> SCRIPT;       // its chase driver (its own when not set)
  vk::Ref<vk::GameObject> LIGHT;               // flashing lights
  vk::Ref<vk::GameObject> LIGHTS1, LIGHTS2;    // close-range light effects
  float DIST = 0;                              // to the player
  int rr = 0;                                  // 1 once this car has taken part in the chase

  static constexpr float kEscape = 160;       // m
  static constexpr float kSpeeding = 99;      // km/h: faster than this past the post starts a chase
  static constexpr float kArrestReach = 15;   // m
  static constexpr float kArrestSpeed = 25;   // km/h
  static constexpr float kArrestSeconds = 6;
  static constexpr float kDrainReach = 20;    // m
  static constexpr float kDrain = 0.125f;     // per second

  void fields(vk::FieldVisitor& v) override;
  void on_create() override;
  void on_update() override;
  void on_trigger_stay(vk::Collider& other) override;

 private:
  void show(const vk::Ref<vk::GameObject>& o, bool on) {
    if (o) o->set_active(on);
  }
  void escaped();
  void chase();
};
