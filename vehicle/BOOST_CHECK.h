#pragma once
// Boost hint: shows its notice every 300th frame once the boost is unlocked (TIMER1 is the other).
#include "platform/core/Component.h"

class BOOST_CHECK : public vk::Component {
  VK_COMPONENT(BOOST_CHECK)
  vk::Ref<vk::GameObject> OBJ;
  void fields(vk::FieldVisitor& v) override { v("OBJ", OBJ); }
  void on_update() override;
};
