#pragma once
// A group of street or yard lights: they burn at night, in rain (except on the winter map) and in
// the drag scene's sunny day; otherwise the group is hidden when created.
#include "platform/core/Component.h"

class LIGHT_CONTROL : public vk::Component {
  VK_COMPONENT(LIGHT_CONTROL)
  void on_create() override;
};
