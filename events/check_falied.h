#pragma once
// A forbidden area of a parking or drag level: driving into it fails the run.
#include "platform/core/Component.h"

class check_falied : public vk::Component {
  VK_COMPONENT(check_falied)
  void on_trigger_enter(vk::Collider& other) override;
};
