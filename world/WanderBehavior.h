#pragma once
// A walker (a person or an animal): strolls between random points around its home, pauses with
// an idle clip, keeps to the ground, and dies where it stands when the player car runs it over fast.
#include <string>
#include <vector>

#include "platform/core/Component.h"

class WanderBehavior : public vk::Component {
  VK_COMPONENT(WanderBehavior)
  enum class WanderingState { Moving = 0, Pausing = 1 };

  float wanderRadius = 8;
  float wanderPauseTimeMin = 2, wanderPauseTimeMax = 6;  // s
  float speed = 2;                                       // m/s
  std::string wanderWalkAnimation;                       // clips of the object's Animation
  std::vector<std::string> wanderIdleAnimationList;
  std::string DEATH_ANIM;
  vk::ClipRef SND;
  vk::Vec3 basePosition, currentDestination;
  WanderingState currentState = WanderingState::Moving;
  float pauseTimeout = 0;

  static constexpr float kKillSpeed = 30;   // km/h
  static constexpr float kFade = 0.2f;      // s
  static constexpr float kThirdMapDrop = 9.1f;

  void fields(vk::FieldVisitor& v) override;
  void on_start() override;
  void on_late_update() override;
  void on_trigger_enter(vk::Collider& other) override;

 private:
  void choose_destination();
  void to_ground();
};
