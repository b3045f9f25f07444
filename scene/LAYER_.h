#pragma once
// Moves its object to physics layer 1 before the first frame.
#include "platform/core/Component.h"

class LAYER_ : public vk::Component {
  VK_COMPONENT(LAYER_)
  void on_start() override;
};
