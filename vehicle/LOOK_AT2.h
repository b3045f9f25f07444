#pragma once
// A watcher in the world that turns towards the player car when it comes near.
#include "platform/core/Component.h"

class LOOK_AT2 : public vk::Component {
  VK_COMPONENT(LOOK_AT2)
  vk::Ref<vk::GameObject> PLAYER, BASE;
  vk::Vec3 posCam;
  vk::Quat lastPos;
  float turnSpeed = 10;
  float distance = 0;
  void fields(vk::FieldVisitor& v) override {
    v("BASE", BASE);
    v("turnSpeed", turnSpeed);
  }
  void on_start() override;
  void on_update() override;
};
