#pragma once
// A repair zone of the free-ride world: the player car driving in with any damage gets its
// condition, body and lights back; then the zone rests for 5 s of real time.
#include "platform/core/Component.h"

class REPAIR_CAR : public vk::Component {
  VK_COMPONENT(REPAIR_CAR)
  vk::Ref<vk::GameObject> MESH;
  vk::ClipRef REPAIR_SND;
  vk::Ref<vk::GameObject> PLAYER;
  bool ENTER = false;  // resting

  void fields(vk::FieldVisitor& v) override {
    v("MESH", MESH);
    v("REPAIR_SND", REPAIR_SND);
    v("ENTER", ENTER);
  }
  void on_start() override;
  void on_trigger_enter(vk::Collider& other) override;

 private:
  vk::Routine rest();
  void marker(bool on);
};
