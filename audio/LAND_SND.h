#pragma once
// A landing thump when the car touches down after a jump, at most one a second. The first
// landing after the scene starts (the car settling at its spawn point) is silent.
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

class LAND_SND : public vk::Component {
  VK_COMPONENT(LAND_SND)
  std::vector<vk::ClipRef> SND;
  float DELAY = 0;  // seconds until it is ready again

  void fields(vk::FieldVisitor& v) override {
    v("SND", SND);
    v("DELAY", DELAY);
  }
  void on_start() override;
  void on_update() override;

 private:
  vk::AudioSource* source();
};
