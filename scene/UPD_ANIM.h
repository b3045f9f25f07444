#pragma once
// Runs an animation at the player car's pace: slow when the car stands, faster the faster it goes.
#include "platform/core/Component.h"
#include "platform/render/Animation.h"

class UPD_ANIM : public vk::Component {
  VK_COMPONENT(UPD_ANIM)
  vk::Ref<vk::Animation> ANIM;

  void fields(vk::FieldVisitor& v) override { v("ANIM", ANIM); }
  void on_update() override;

  static constexpr int kEvery = 25;  // frames between speed changes
};
