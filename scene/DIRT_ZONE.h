#pragma once
// A trigger volume on muddy ground: the scene manager and the water controller read GRAZZ.
#include "platform/core/Component.h"
#include "state/DIRT_ZONE_state.h"

class DIRT_ZONE : public vk::Component, public DIRT_ZONE_state {
  VK_COMPONENT(DIRT_ZONE)
  void on_start() override;
  void on_trigger_stay(vk::Collider& other) override;
  void on_trigger_exit(vk::Collider& other) override;

 private:
  double left_at_ = -1;  // physics time of the step in which the car last left a zone
};
