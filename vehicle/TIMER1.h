#pragma once
// Boost hint: hides its own image and texts, and shows its BOOST object while the boost is unlocked.
#include "platform/core/Component.h"

class TIMER1 : public vk::Component {
  VK_COMPONENT(TIMER1)
  vk::Ref<vk::GameObject> BOOST;
  void fields(vk::FieldVisitor& v) override { v("BOOST", BOOST); }
  void on_create() override;
  void on_update() override;
};
