#pragma once
// One piece of the trigger volume around the free rally track (boxes along the road): RALLY_EXIT
// is set while the car is outside all of them.
#include "platform/core/Component.h"

class RALLY_TRACK : public vk::Component {
  VK_COMPONENT(RALLY_TRACK)
  void on_trigger_enter(vk::Collider& other) override;
  void on_trigger_exit(vk::Collider& other) override;

  // Car colliders inside any piece, counted over all pieces so that passing from one into the
  // next never reads as leaving, whichever event of the step comes first.
  static inline int inside = 0;
  static void scene_start() { inside = 0; }
  static void reset_statics() { scene_start(); }
};
