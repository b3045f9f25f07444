#pragma once
// The traffic switch: with traffic off in the settings both traffic layers go when the map is made.
#include "platform/core/Component.h"

class TRAFFIC : public vk::Component {
  VK_COMPONENT(TRAFFIC)
  vk::Ref<vk::GameObject> OBJ1, OBJ2;  // the traffic layers: spawn points, sliding traffic

  void fields(vk::FieldVisitor& v) override {
    v("OBJ1", OBJ1);
    v("OBJ2", OBJ2);
  }
  void on_create() override;
};
