#pragma once
// A road block: during a chase, on about half of the fast passes it puts its obstacle on the road
// and stays off for 80 s or until the wanted state ends.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

class POLICE_TRIGGER : public vk::Component {
  VK_COMPONENT(POLICE_TRIGGER)
  float X = 0, Y = 0, Z = 0;  // where the obstacle goes
  float ROT = 0;              // its heading, degrees
  int RND = 0;                // the last draw
  bool enter = false;         // used
  vk::PrefabRef OBJ;          // the obstacle

  static constexpr const char* kTag = "PP";
  static constexpr float kMinSpeed = 50;    // km/h
  static constexpr float kRearm = 80;       // s of game time

  void fields(vk::FieldVisitor& v) override;
  void on_trigger_enter(vk::Collider& other) override;
  void RE();

 private:
  void collider_on(bool on);
  vk::Routine rearm();
};
