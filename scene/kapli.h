#pragma once
// Rain streaks running down the screen: a streak material seen only in rain, its texture scrolled
// with the time since start. kapli and kapli1 are two layers that differ in strength and speed.
#include "platform/core/Component.h"

class RainStreaks : public vk::Component {
 public:
  vk::MaterialRef RAIN;  // the streak material
  float offset = 0;

  void fields(vk::FieldVisitor& v) override {
    v("RAIN", RAIN);
    v("offset", offset);
  }
  void on_start() override;
  void on_late_update() override;

 protected:
  // alpha: the streaks' strength in rain; scroll: texture offset per second of time since start.
  RainStreaks(float alpha, vk::Vec2 base, float scroll) : alpha_(alpha), base_(base), scroll_(scroll) {}

 private:
  float alpha_;
  vk::Vec2 base_;
  float scroll_;
};

class kapli : public RainStreaks {
  VK_COMPONENT(kapli)
  kapli() : RainStreaks(0.2f, {0.02f, 0}, 1.0f / 10) {}
};

class kapli1 : public RainStreaks {
  VK_COMPONENT(kapli1)
  kapli1() : RainStreaks(0.45f, {0, 0}, 0.8f / 30) {}
};
