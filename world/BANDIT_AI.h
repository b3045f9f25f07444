#pragma once
// Bandits: staying close to them fills the shared bandit meter, keeping away drains it.
// BANDIT_AI rides a bandit car (it holds the car while END_UI is shown and leaves while ZAD_UI
// is); BANDIT_AI1 is a standing bandit, measured from the main camera, that never shows the meter.
#include "platform/core/Component.h"

class BANDIT_AI : public vk::Component {
  VK_COMPONENT(BANDIT_AI)
  vk::Ref<vk::GameObject> BANDIT_UI_;  // the meter display
  vk::Ref<vk::GameObject> CAR;         // the player car
  vk::Ref<vk::GameObject> END_UI;      // while shown, the bandit car brakes
  vk::Ref<vk::GameObject> ZAD_UI;      // while shown, the bandit car leaves
  float DIST = 0;

  static constexpr float kReach = 8;         // m
  static constexpr float kFillSeconds = 9;
  static constexpr float kDrainSeconds = 5;  // from full
  static constexpr float kCap = 1.1f;

  void fields(vk::FieldVisitor& v) override;
  void on_enable() override;
  void on_update() override;

 private:
  float measure() const;
};

class BANDIT_AI1 : public vk::Component {
  VK_COMPONENT(BANDIT_AI1)
  float DIST = 0;

  static constexpr float kReach = 9;  // m
  static constexpr float kFillSeconds = 10;

  void fields(vk::FieldVisitor& v) override { v("DIST", DIST); }
  void on_enable() override { DIST = measure(); }
  void on_update() override;

 private:
  float measure() const;
};
