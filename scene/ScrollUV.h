#pragma once
// Scrolls its renderer's main texture along v at 0.4 per second (flowing water, moving belts).
#include "platform/core/Component.h"

namespace vk {
class MeshRenderer;
}

class ScrollUV : public vk::Component {
  VK_COMPONENT(ScrollUV)
  vk::Ref<vk::MeshRenderer> COMP;

  void fields(vk::FieldVisitor& v) override { v("COMP", COMP); }
  void on_update() override;
};
