#pragma once
// A checkpoint gate of a championship (checkpoint) or rally (checkpoint_rally) level: passing it
// counts it, flashes the screen green and removes it.
#include "events/EventKit.h"
#include "platform/core/Component.h"

class CheckpointGate : public vk::Component {
 public:
  vk::ClipRef FIND;  // optional

  void fields(vk::FieldVisitor& v) override { v("FIND", FIND); }
  void on_trigger_enter(vk::Collider& other) override;
  void on_trigger_exit(vk::Collider& other) override { car_.exit(other); }

 protected:
  virtual float& flash() = 0;  // the level start's ALPHA2

 private:
  events::PlayerPresence car_;
  bool taken_ = false;  // the gate is removed at the end of the frame
};

class checkpoint : public CheckpointGate {
  VK_COMPONENT(checkpoint)

 protected:
  float& flash() override;
};

class checkpoint_rally : public CheckpointGate {
  VK_COMPONENT(checkpoint_rally)

 protected:
  float& flash() override;
};
