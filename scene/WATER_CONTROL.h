#pragma once
// The water and mud effects of the player car; decides when the car has drowned. Works on the
// second map and in the rally scene, every 25th frame, from the car's own height.
#include "platform/core/Component.h"
#include "state/WATER_CONTROL_state.h"

namespace vk {
class ParticleSystem;
}

class WATER_CONTROL : public vk::Component, public WATER_CONTROL_state {
  VK_COMPONENT(WATER_CONTROL)
  vk::Ref<vk::GameObject> WATER_LEVEL;  // the rising-water warning
  vk::Ref<vk::ParticleSystem> WATER_FX1, WATER_FX2, WATER_FX3, WATER_FX4;
  vk::Ref<vk::ParticleSystem> DIRT_FX1, DIRT_FX2, DIRT_FX3, DIRT_FX4;

  // Heights of the car, metres.
  static constexpr float kWet = 11.5f;       // in water: splash and drag
  static constexpr float kWarning = 10.3f;   // the warning shows below this
  static constexpr float kDrowned = 9.8f;
  static constexpr int kEvery = 25;          // frames between checks

  void fields(vk::FieldVisitor& v) override;
  void on_create() override;
  void on_late_update() override;

 private:
  // The four systems of a kind and the sound source on the first one's object.
  void effect(bool water, bool on);
};
