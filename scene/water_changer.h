#pragma once
// A water surface: its day look on a sunny day, its night look in any other weather.
#include "platform/core/Component.h"

class water_changer : public vk::Component {
  VK_COMPONENT(water_changer)
  vk::MaterialRef day, night;

  void fields(vk::FieldVisitor& v) override {
    v("day", day);
    v("night", night);
  }
  void on_start() override;
};
