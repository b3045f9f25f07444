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

// The cabin's rain variant: a wet windscreen and wipers when it rains.
class kabina_control : public vk::Component {
  VK_COMPONENT(kabina_control)
  vk::Ref<vk::GameObject> kabin2, dvor1, dvor2;
  void fields(vk::FieldVisitor& v) override {
    v("kabin2", kabin2);
    v("dvor1", dvor1);
    v("dvor2", dvor2);
  }
  void on_create() override;
};
