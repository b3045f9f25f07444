#pragma once
// The drag scene's sky: rain with its particles or a dry night, with equal chance, whatever the
// level. A weather controller in the same scene may set the sky again before the first frame.
#include "platform/core/Component.h"

class DRAG_WEATHER : public vk::Component {
  VK_COMPONENT(DRAG_WEATHER)
  vk::Ref<vk::GameObject> RAIN_FX;
  vk::MaterialRef RAIN, NIGHT;  // sky materials
  int RND = 0;                  // the draw: 1 rain, 0 night

  void fields(vk::FieldVisitor& v) override {
    v("RAIN_FX", RAIN_FX);
    v("RAIN", RAIN);
    v("NIGHT", NIGHT);
    v("RND", RND);
  }
  void on_create() override;
};
