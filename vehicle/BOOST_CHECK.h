#pragma once
// Boost hints: BOOST_CHECK shows its notice every 300th frame once the boost is unlocked; TIMER1
// hides its own image and texts and shows its BOOST object while the boost is unlocked.
#include "platform/core/Component.h"

class BOOST_CHECK : public vk::Component {
  VK_COMPONENT(BOOST_CHECK)
  vk::Ref<vk::GameObject> OBJ;
  void fields(vk::FieldVisitor& v) override { v("OBJ", OBJ); }
  void on_update() override;
};

class TIMER1 : public vk::Component {
  VK_COMPONENT(TIMER1)
  vk::Ref<vk::GameObject> BOOST;
  void fields(vk::FieldVisitor& v) override { v("BOOST", BOOST); }
  void on_create() override;
  void on_update() override;
};
