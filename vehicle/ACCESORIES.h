#pragma once
// Collection progress bars of the driving screen: the image fill follows a class-wide value that
// the mission triggers raise and the mission managers read.
#include "platform/core/Component.h"
#include "state/ACCESORIES2_state.h"

class ACCESORIES : public vk::Component {
  VK_COMPONENT(ACCESORIES)
  static inline float boxes = 0;
  static void statics(vk::FieldVisitor& v) { v("boxes", boxes); }
  void on_start() override { boxes = 0; }
  void on_late_update() override;
};

class ACCESORIES1 : public vk::Component {
  VK_COMPONENT(ACCESORIES1)
  static inline float boxes2 = 0;
  static void statics(vk::FieldVisitor& v) { v("boxes2", boxes2); }
  void on_start() override { boxes2 = 0; }
  void on_late_update() override;
};

class ACCESORIES2 : public vk::Component, public ACCESORIES2_state {
  VK_COMPONENT(ACCESORIES2)
  void on_start() override { boxes3 = 0; }
  void on_late_update() override;
};

class ACCESORIES3 : public vk::Component {
  VK_COMPONENT(ACCESORIES3)
  static inline float boxes3 = 0;
  static void statics(vk::FieldVisitor& v) { v("boxes3", boxes3); }
  void on_start() override { boxes3 = 0; }
  void on_late_update() override;
};
