#pragma once
// Search points of the story missions: the player car standing still inside one adds its step
// to boxes, plays SND and removes the point.
//   search_checkpoint   0.251 (four fill the bar)
//   search_checkpoint1  0.34 (three fill it); armed again each time it is shown
#include "platform/core/Component.h"

class SearchPoint : public vk::Component {
 public:
  int h = 0;  // 0 armed, 1 used
  vk::ClipRef SND;

  void fields(vk::FieldVisitor& v) override {
    v("h", h);
    v("SND", SND);
  }
  void on_trigger_stay(vk::Collider& other) override;

 protected:
  explicit SearchPoint(float step) : step_(step) {}

 private:
  float step_;
};

class search_checkpoint : public SearchPoint {
  VK_COMPONENT(search_checkpoint)
  search_checkpoint() : SearchPoint(0.251f) {}
};

class search_checkpoint1 : public SearchPoint {
  VK_COMPONENT(search_checkpoint1)
  search_checkpoint1() : SearchPoint(0.34f) {}
  void on_enable() override { h = 0; }
};
