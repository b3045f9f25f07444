#pragma once
// The police arrest meter on the driving interface.
#include "platform/core/Component.h"

class POLICE_UI : public vk::Component {
  VK_COMPONENT(POLICE_UI)
  static inline float fill = 0;  // arrest meter 0..1; the scene manager arrests the player above 0.99

  static void statics(vk::FieldVisitor& v) { v("fill", fill); }
};
