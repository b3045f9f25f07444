#pragma once
// A gate of the free rally track. Only the next gate of the lap is shown and passable: passing an
// ordinary gate moves the run on to the next one, passing the finish gate after the fourth
// starts the next lap.
#include "platform/core/Component.h"

class RALLY_CHECKPOINT : public vk::Component {
  VK_COMPONENT(RALLY_CHECKPOINT)
  int ID = 0;  // order of an ordinary gate on the lap, 0..3
  bool IS_FINISH = false;
  vk::Ref<vk::GameObject> FX;  // the visible marker
  vk::ClipRef SND;             // pass sound

  void fields(vk::FieldVisitor& v) override;
  void on_enable() override;
  void on_update() override;
  void on_trigger_enter(vk::Collider& other) override;

 private:
  void open(bool on);
};
