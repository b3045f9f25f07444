#pragma once
// Markers and settings the camera rig finds on a car: the bonnet and cabin view points, and the
// chase distance and height the car wants.
#include "platform/core/Component.h"

class RovakCockpitCamera : public vk::Component {
  VK_COMPONENT(RovakCockpitCamera)
};

class RovakWheelCamera : public vk::Component {
  VK_COMPONENT(RovakWheelCamera)
};

class RovakCarCameraConfig : public vk::Component {
  VK_COMPONENT(RovakCarCameraConfig)
  float distance = 10;
  float height = 5;
  void fields(vk::FieldVisitor& v) override {
    v("distance", distance);
    v("height", height);
  }
  void on_enable() override;  // hands its values to the scene's chase camera
};
