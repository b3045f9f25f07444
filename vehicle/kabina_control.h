#pragma once
// The cabin's rain variant: a wet windscreen and wipers when it rains.
#include "platform/core/Component.h"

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
