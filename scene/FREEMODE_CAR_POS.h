#pragma once
// The player car's spawn in the free-ride world: before the first frame it puts the car at a point
// drawn from the current map's table, then switches itself off. A start that follows a tunnel
// transfer keeps the location manager's placement at the tunnel exit instead.
#include <vector>

#include "platform/core/Component.h"

struct SpawnPoint {
  vk::Vec3 position;
  float yaw = 0;  // degrees about the vertical axis; may exceed 360 or be negative
  void fields(vk::FieldVisitor& v) {
    v("position", position);
    v("yaw", yaw);
  }
};

class FREEMODE_CAR_POS : public vk::Component {
  VK_COMPONENT(FREEMODE_CAR_POS)
  int RND = 0;   // the point drawn on map 0 or map 2
  int RNDA = 0;  // the point drawn on map 1
  std::vector<SpawnPoint> MAP0, MAP1, MAP2;

  void fields(vk::FieldVisitor& v) override {
    v("RND", RND);
    v("RNDA", RNDA);
    v("MAP0", MAP0);
    v("MAP1", MAP1);
    v("MAP2", MAP2);
  }
  void on_start() override;

  // The car stands at a tunnel exit: draw no point.
  void keep_placement() { keep_ = true; }
  // Puts the car, at rest, at a point facing a yaw.
  void place(vk::Vec3 position, float yaw);

 private:
  bool keep_ = false;
};
