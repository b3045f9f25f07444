#pragma once
// The fog effect and the animals of a driving scene, set once before the first frame: dense
// fog in foggy weather, the light mist otherwise; the animals only when the settings allow them.
#include "platform/core/Component.h"

class TUMAN_SNOW_CONTROL : public vk::Component {
  VK_COMPONENT(TUMAN_SNOW_CONTROL)
  vk::Ref<vk::GameObject> ANIMALS, FOG, FOG_TUMAN;

  void fields(vk::FieldVisitor& v) override {
    v("ANIMALS", ANIMALS);
    v("FOG", FOG);
    v("FOG_TUMAN", FOG_TUMAN);
  }
  void on_start() override;
};
