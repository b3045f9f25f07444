#pragma once
// Greys out a button, or hides an object, that needs the internet while the device is offline.
#include "platform/core/Component.h"

class INTERNTER_CHECK : public vk::Component {
  VK_COMPONENT(INTERNTER_CHECK)
  bool IS_BUTTON = true;  // true: make its button non-interactive; false: hide its object

  static constexpr bool kUnique = true;
  void fields(vk::FieldVisitor& v) override { v("IS_BUTTON", IS_BUTTON); }
  void on_create() override;
  // A hidden object no longer runs this, so it stays hidden until something else shows it.
  void on_update() override;

 private:
  void apply(bool reachable);
};
