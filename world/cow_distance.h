#pragma once
// Animal sounds and wake-up by distance: cow_distance hears its animal only within 30 m (checked
// every 600 frames); dist_cow wakes its roaming animal within 100 m of its camera, judged when its
// renderer comes into view on a frame divisible by 110.
#include "platform/core/Component.h"
#include "world/Wander1.h"

class cow_distance : public vk::Component {
  VK_COMPONENT(cow_distance)
  float distances = 0;

  static constexpr int kEvery = 600;
  static constexpr float kHearing = 30;

  void fields(vk::FieldVisitor& v) override { v("distances", distances); }
  void on_late_update() override;
};

class dist_cow : public vk::Component {
  VK_COMPONENT(dist_cow)
  float dist = 0;
  vk::Ref<vk::GameObject> camera;  // measured from
  vk::Ref<Wander1> PCScript2;

  static constexpr int kEvery = 110;
  static constexpr float kWake = 100;

  void fields(vk::FieldVisitor& v) override {
    v("dist", dist);
    v("camera", camera);
    v("PCScript2", PCScript2);
  }
  void on_became_visible() override;
};
