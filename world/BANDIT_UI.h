#pragma once
// The bandits' capture meter on the driving interface.
#include "platform/core/Component.h"

class BANDIT_UI : public vk::Component {
  VK_COMPONENT(BANDIT_UI)
  static inline float fill = 0;  // capture meter 0..1; the scene manager ends the ride above 0.99

  static void statics(vk::FieldVisitor& v) { v("fill", fill); }
};
