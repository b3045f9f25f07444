#pragma once
// Turn signals and hazard lights: one shared switch, lamps blinking with a 1 s period.
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/ui/Image.h"

class INDICATORS : public vk::Component {
  VK_COMPONENT(INDICATORS)
  bool CONTROL = false;  // a signal is on
  int MODE = 0;          // 1 left, 2 right, 3 hazard
  float TIMER = 0;
  vk::Ref<vk::Image> LEFT_IMG, RIGHT_IMG, CENTER_IMG;
  vk::Ref<vk::GameObject> LEFT_INDICATORS, RIGHT_INDICATORS;
  vk::ClipRef tick;

  void fields(vk::FieldVisitor& v) override;
  static void handlers(vk::Handlers<INDICATORS>& h) {
    h("LEFT", &INDICATORS::LEFT);
    h("RIGHT", &INDICATORS::RIGHT);
    h("CENTER", &INDICATORS::CENTER);
  }
  void LEFT() { toggle(1); }
  void RIGHT() { toggle(2); }
  void CENTER() { toggle(3); }
  void on_update() override;

 private:
  void toggle(int mode);
  void lamps(bool on);
  bool lit() const;
};
