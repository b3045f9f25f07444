#pragma once
// Drift scoring of the drift scene. Points build up in a chain while the car drifts; a chain is
// banked into the run's total 2.7 s after the drifting stops, a multiplier grows while a drift
// lasts, and bonus gates double the chain. The car controller writes DRIFTING (and CRASH on the
// snow map); the drift clock reads TOTAL_score when the time runs out.
#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class DRIFT_SCORES : public vk::Component {
  VK_COMPONENT(DRIFT_SCORES)
  static inline int DRIFTING = 0;       // 0 not drifting, 1 drifting, 2 skidding too slowly
  static inline int CRASH = 0;          // 1 after a hit on the snow map
  static inline float score = 0;        // points of the open chain
  static inline float TOTAL_score = 0;  // banked points of the run, whole numbers
  static inline float ALPHA = 0;        // alpha of the green bonus flash

  float TT = 0;                // grace left of the open chain, s; 0 no chain
  float TT2 = 0;               // how long the car has skidded too slowly, s (0..3)
  float SCORE_MULTIPLIER = 0;  // grows 0.5 per second of drifting
  int SCORE_MULTI = 0;         // the whole multiplier shown and used once it reaches 2
  float CRASH_TIME = 0;        // s of scoring held off after a crash
  vk::Ref<vk::Image> FX;       // the bonus flash
  vk::Ref<vk::GameObject> LOW_SPEED, TIEMR;
  vk::ClipRef SND;  // banked
  vk::Ref<vk::Text> TOTAL_TEXT, TOTAL_TEXT2;
  vk::Ref<vk::Image> TOTAL_IMG, CRASH_IAMGE;

  static void statics(vk::FieldVisitor& v) {
    v("DRIFTING", DRIFTING);
    v("CRASH", CRASH);
    v("score", score);
    v("TOTAL_score", TOTAL_score);
    v("ALPHA", ALPHA);
  }
  void fields(vk::FieldVisitor& v) override;

  void on_create() override;
  void on_late_update() override;

 private:
  void flash(float dt);
  void time_out();
  void slow_slide_warning(float dt);
  void displays();
  void crash();
  void banking(float dt);
  void crash_hold(float dt);
  void multiplier(float dt);
  void scoring(float dt);

  bool banked_at_time_out_ = false;
};
