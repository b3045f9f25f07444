#pragma once
// A bonus gate of the drift scene: driving through it while drifting above 50 km/h doubles the
// open chain and flashes the screen green.
#include "events/EventKit.h"
#include "platform/core/Component.h"

class checkpoint1 : public vk::Component {
  VK_COMPONENT(checkpoint1)
  vk::ClipRef FIND;

  void fields(vk::FieldVisitor& v) override { v("FIND", FIND); }
  void on_trigger_enter(vk::Collider& other) override;
  void on_trigger_exit(vk::Collider& other) override { car_.exit(other); }

 private:
  events::PlayerPresence car_;
};
