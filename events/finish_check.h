#pragma once
// The finish zone of parking and drag levels. finish_check is a parking spot: the run finishes
// once the car stands still inside; finish_check2 is a line that needs no stop.
#include "platform/core/Component.h"

class ParkingFinish : public vk::Component {
 public:
  void on_trigger_stay(vk::Collider& other) override;

 protected:
  explicit ParkingFinish(bool needs_stop) : needs_stop_(needs_stop) {}

 private:
  bool needs_stop_;
};

class finish_check : public ParkingFinish {
  VK_COMPONENT(finish_check)
  finish_check() : ParkingFinish(true) {}
};

class finish_check2 : public ParkingFinish {
  VK_COMPONENT(finish_check2)
  finish_check2() : ParkingFinish(false) {}
};
