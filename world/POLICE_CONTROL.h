#pragma once
// A police post: owns the wanted state, counts it down, shows the wanted indicator, sends its
// police car home when the player is far and wakes the car only when the player is near.
#include "platform/core/Component.h"
#include "state/POLICE_CONTROL_state.h"

class POLICE_CONTROL : public vk::Component, public POLICE_CONTROL_state {
  VK_COMPONENT(POLICE_CONTROL)
  vk::Ref<vk::GameObject> CAR;           // the police car
  vk::Ref<vk::GameObject> WANTED_IMG;    // the wanted indicator
  vk::Ref<vk::GameObject> COMPLETE_IMG;  // while shown, the indicator stays hidden
  float DIST = 0;                        // to the player at the last measurement
  float x = 0, y = 0, z = 0;             // the police car's home
  float rot = 0;                         // its home heading, degrees

  static constexpr float kSendHome = 150;  // m
  static constexpr float kWake = 170;      // m
  static constexpr float kHold = 11111;    // brake input that holds the car still

  void fields(vk::FieldVisitor& v) override;
  void on_create() override;
  void on_late_update() override;

 private:
  void count_down();
  void indicator();
  void send_home();
};
