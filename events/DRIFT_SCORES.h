#pragma once
// Drift scoring of the drift scene. Points build up in a chain while the car drifts; a chain is
// banked into the run's total 2.7 s after the drifting stops, a multiplier grows while a drift
// lasts, and bonus gates double the chain. The car controller writes DRIFTING (and CRASH on the
// snow map); the drift clock reads TOTAL_score when the time runs out.
#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/DRIFT_SCORES_state.h"

class DRIFT_SCORES : public vk::Component, public DRIFT_SCORES_state {
  VK_COMPONENT(DRIFT_SCORES)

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
