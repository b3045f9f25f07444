#pragma once
// Class-wide fields of BANDIT_UI, the ones other systems read and write.
#include "platform/core/Reflect.h"
#include "state/SceneStart.h"

struct BANDIT_UI_state {
  static inline float fill = 0;  // capture meter 0..1; the scene manager ends the ride above 0.99

  static void statics(vk::FieldVisitor& v) { v("fill", fill); }
  static void scene_start() { fill = 0; }
};
