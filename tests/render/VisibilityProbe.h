#pragma once
#include "platform/core/Component.h"

namespace vkt {

// Counts how often its object's renderer became visible, and on which frames.
class VisibilityProbe : public vk::Component {
  VK_COMPONENT(VisibilityProbe)
  std::vector<long> frames;
  void on_became_visible() override;
};

}  // namespace vkt
