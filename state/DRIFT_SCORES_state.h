#pragma once
// Class-wide fields of DRIFT_SCORES, the ones other systems read and write.
#include "platform/core/Reflect.h"

struct DRIFT_SCORES_state {
  static inline int DRIFTING = 0;       // 0 not drifting, 1 drifting, 2 skidding too slowly
  static inline int CRASH = 0;          // 1 after a hit on the snow map
  static inline float score = 0;        // points of the open chain
  static inline float TOTAL_score = 0;  // banked points of the run, whole numbers
  static inline float ALPHA = 0;        // alpha of the green bonus flash

  static void statics(vk::FieldVisitor& v) {
    v("DRIFTING", DRIFTING);
    v("CRASH", CRASH);
    v("score", score);
    v("TOTAL_score", TOTAL_score);
    v("ALPHA", ALPHA);
  }
};
