#pragma once
// A free drift or rally zone of the winter map: stopping in it requests the run's start screen.
// Its class-wide flags say which run is requested or in progress; traffic, police and the car
// controller read them too. The marker shows whether a run can be started here now.
#include "events/EventKit.h"
#include "platform/core/Component.h"
#include "state/MINIGAME_ZONE_state.h"

class MINIGAME_ZONE : public vk::Component, public MINIGAME_ZONE_state {
  VK_COMPONENT(MINIGAME_ZONE)
  bool DRIFT_MODE = false, RALLY_MODE = false;  // which run this zone offers
  bool ENTER = false;                           // triggered and not yet left
  vk::Ref<vk::GameObject> NORMAL;               // marker: a run can start
  vk::Ref<vk::GameObject> IMG;                  // marker: unavailable (chase, wanted, mission busy)
  vk::Ref<vk::GameObject> DRIFT_OBJ;            // marker: a run is in progress

  void fields(vk::FieldVisitor& v) override;
  void on_update() override;
  void on_trigger_enter(vk::Collider& other) override;
  void on_trigger_stay(vk::Collider& other) override;
  void on_trigger_exit(vk::Collider& other) override;

 private:
  void marker();
  events::PlayerPresence presence_;
};
