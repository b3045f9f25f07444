#pragma once
// Touch free look on the main camera: dragging turns the view around the car. The scene manager
// switches it on for photo mode.
#include "platform/core/Component.h"

class look : public vk::Component {
  VK_COMPONENT(look)
  static inline float ANGLE = 0;  // free-look hold
  static inline float GAS = 0;    // the car's inputs, written by the car controller every 15th frame
  static inline float STEER = 0;

  static void statics(vk::FieldVisitor& v) {
    v("ANGLE", ANGLE);
    v("GAS", GAS);
    v("STEER", STEER);
  }

  bool kJoystikEnabled = true;
  float kJoystickSpeed = 0.5f;
  bool kInverse = false;
  float kMovementSpeed = 10;
  int leftFingerId = -1, rightFingerId = -1;  // -1: none
  vk::Vec2 rightFingerStartPoint, rightFingerCurrentPoint, rightFingerLastPoint;
  bool isRotating = false;
  vk::Vec2 joystickMin, joystickSize;  // the joystick's screen rectangle, pixels

  void fields(vk::FieldVisitor& v) override;
  void on_start() override;
  void on_update() override;
  void on_late_update() override;

 private:
  // The mouse counts as one more finger, so free look works with a mouse drag too.
  static constexpr int kMouseFinger = -100;
  void route(int id, int phase, vk::Vec2 position);
};
