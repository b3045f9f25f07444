#pragma once
// Speed checkpoints of the story missions: entering one above its speed gate adds a tenth to
// attention_timer and removes the checkpoint, so each counts once.
//   checkpoint_mission   above 89 km/h
//   checkpoint_mission1  above 109 km/h
//   checkpoint_mission2  at any speed
#include "events/EventKit.h"
#include "platform/core/Component.h"

class MissionCheckpoint : public vk::Component {
 public:
  vk::ClipRef FIND;  // optional

  void fields(vk::FieldVisitor& v) override { v("FIND", FIND); }
  void on_trigger_enter(vk::Collider& other) override;

 protected:
  explicit MissionCheckpoint(float gate) : gate_(gate) {}

 private:
  float gate_;  // km/h the car must exceed; below 0: none
  bool taken_ = false;  // the checkpoint is removed at the end of the frame
};

class checkpoint_mission : public MissionCheckpoint {
  VK_COMPONENT(checkpoint_mission)
  checkpoint_mission() : MissionCheckpoint(89) {}
};

class checkpoint_mission1 : public MissionCheckpoint {
  VK_COMPONENT(checkpoint_mission1)
  checkpoint_mission1() : MissionCheckpoint(109) {}
};

class checkpoint_mission2 : public MissionCheckpoint {
  VK_COMPONENT(checkpoint_mission2)
  checkpoint_mission2() : MissionCheckpoint(-1) {}
};
