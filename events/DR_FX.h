#pragma once
// A blue screen flash that fades out over a second once shown, then hides its object again.
#include "platform/core/Component.h"

class DR_FX : public vk::Component {
  VK_COMPONENT(DR_FX)
  float POWER = 0;  // the flash's alpha

  void fields(vk::FieldVisitor& v) override { v("POWER", POWER); }
  void on_enable() override { POWER = 1; }
  void on_update() override;
};
