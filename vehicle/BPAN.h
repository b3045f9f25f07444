#pragma once
// The optional dashboard emblem.
#include "platform/core/Component.h"

class BPAN : public vk::Component {
  VK_COMPONENT(BPAN)
  vk::Ref<vk::GameObject> EMBLEMA;
  void fields(vk::FieldVisitor& v) override { v("EMBLEMA", EMBLEMA); }
  void on_create() override;
};
