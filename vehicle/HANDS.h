#pragma once
// The driver's hands in the cabin, hidden when the setting says so.
#include "platform/core/Component.h"

class HANDS : public vk::Component {
  VK_COMPONENT(HANDS)
  int HANDSS = 0;
  vk::Ref<vk::GameObject> hands;  // the hands' object; this object's first child without it
  void fields(vk::FieldVisitor& v) override {
    v("HANDSS", HANDSS);
    v("hands", hands);
  }
  void on_create() override;
};
