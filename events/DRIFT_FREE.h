#pragma once
// Free drift in the drift scene has no level: this hides the time and target displays then, and
// otherwise switches itself off.
#include "platform/core/Component.h"

class DRIFT_FREE : public vk::Component {
  VK_COMPONENT(DRIFT_FREE)
  vk::Ref<vk::GameObject> OBJ, OBJ2, OBJ3;

  void fields(vk::FieldVisitor& v) override {
    v("OBJ", OBJ);
    v("OBJ2", OBJ2);
    v("OBJ3", OBJ3);
  }
  void on_create() override;
};
