// Drift scoring at 60 frames a second: chains, the grace before banking, the multiplier, bonus
// gates and the time-out.
#include <gtest/gtest.h>

#include "events/DRIFT_SCORES.h"
#include "events/TIMER2.h"
#include "events/checkpoint1.h"
#include "harness/TestWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "scene/GAME_MANAGER.h"
#include "vehicle/RovakCarControllerV2.h"

namespace {

// Fixture that runs DRIFT_SCORES without a real car: tests write the drift state and speed
// straight into the static fields that the scoring reads, then let frames pass.
struct Drift : ::testing::Test {
  vkt::TestWorld w{{.real_assets = false}};
  DRIFT_SCORES* s = nullptr;
  vk::Image* total_img = nullptr;
  vk::GameObject* low_speed = nullptr;

  void SetUp() override {
    // Any value above zero keeps the time-out away; TimeOutBanksTheOpenChainOnce sets 0 to bring
    // it on.
    TIMER2::sec = 60;
    vk::GameObject* o = w.engine().create_object("SCORES");
    // The object stays inactive until its image and warning object are assigned, so the scoring
    // first becomes active with both references in place.
    o->set_active(false);
    s = o->add_component<DRIFT_SCORES>();
    o->add_component<vk::Text>();
    total_img = w.engine().create_object("TOTAL_IMG")->add_component<vk::Image>();
    low_speed = w.engine().create_object("LOW_SPEED");
    s->TOTAL_IMG = total_img;
    s->LOW_SPEED = low_speed;
    o->set_active(true);
  }
  // State and speed stay set after the call, so frames run later with w.frames() go on scoring
  // with them.
  void drift(int state, float kmh, double seconds) {
    DRIFT_SCORES::DRIFTING = state;
    RovakCarControllerV2::my_speed = kmh;
    w.seconds(seconds);
  }
  std::string chain_text() { return s->get_component<vk::Text>()->text; }
};

TEST_F(Drift, SteadyDriftScoresHalfTheSpeedPerSecondThenDouble) {
  drift(1, 60, 2);
  // 60 km/h gives 30 points a second, so 2 s make 60; the tolerance covers a frame or two more or
  // less.
  EXPECT_NEAR(DRIFT_SCORES::score, 60, 1.5);
  EXPECT_NEAR(s->TT, 3, 1e-5);  // the chain's grace holds while drifting
  drift(1, 60, 2.05);           // just past 4 s: the multiplier reaches 2
  // The first 4 s give 120 points and the last 0.05 s up to 3 more at the double rate, so the
  // total lies between the two rates' results.
  EXPECT_NEAR(DRIFT_SCORES::score, 122.5, 2);
  EXPECT_EQ(s->SCORE_MULTI, 2);
  const float at_4s = DRIFT_SCORES::score;
  drift(1, 60, 1);
  EXPECT_NEAR(DRIFT_SCORES::score - at_4s, 60, 2);  // each further second counts double
  EXPECT_TRUE(chain_text().ends_with(" x2")) << chain_text();
}

TEST_F(Drift, EndedChainIsBankedAbout2_7sLaterOnce) {
  drift(1, 60, 2);
  // Read before the drift ends, because banking resets score to 0; the total is compared with
  // whole points.
  const int chain = int(DRIFT_SCORES::score);
  drift(0, 60, 2.6);
  // TT falls by one a second from 3, so about 0.4 is left here and about 0.2 after the next call;
  // banking must fall between the two.
  EXPECT_EQ(DRIFT_SCORES::TOTAL_score, 0);
  drift(0, 60, 0.2);
  EXPECT_EQ(DRIFT_SCORES::TOTAL_score, chain);
  EXPECT_EQ(DRIFT_SCORES::score, 0);
  EXPECT_EQ(total_img->color, (vk::Color{0, 255, 0, 1}));
  // A further second shows that the same chain is not added twice and that the green flash has
  // gone back to white.
  drift(0, 60, 1);
  EXPECT_EQ(DRIFT_SCORES::TOTAL_score, chain);
  EXPECT_EQ(total_img->color, vk::Color::white());
  EXPECT_EQ(s->TT, 0);
}

TEST_F(Drift, DriftingAgainWithinTheGraceContinuesTheChain) {
  drift(1, 60, 1);
  drift(0, 60, 1.5);
  const float grace = s->TT;
  EXPECT_NEAR(grace, 1.5, 0.05);
  drift(1, 60, 1);
  EXPECT_NEAR(s->TT, grace, 1e-5);  // the remaining grace, not a new 3 s
  // Two separate seconds at 30 points each: the pause neither adds points nor drops those of the
  // first second.
  EXPECT_NEAR(DRIFT_SCORES::score, 60, 2);
  EXPECT_EQ(DRIFT_SCORES::TOTAL_score, 0);
}

TEST_F(Drift, SlowSlideScoresNothingAndWarnsAfter2_5s) {
  // Hidden by hand first, so that the later check can only pass if the scoring shows it.
  low_speed->set_active(false);
  drift(2, 30, 2.4);
  EXPECT_FALSE(low_speed->active_self());
  drift(2, 30, 0.3);
  EXPECT_TRUE(low_speed->active_self());
  EXPECT_EQ(DRIFT_SCORES::score, 0);
  drift(0, 30, 1.2);
  EXPECT_FALSE(low_speed->active_self());
}

TEST_F(Drift, TimeOutBanksTheOpenChainOnce) {
  drift(1, 60, 2);
  const int chain = int(DRIFT_SCORES::score);
  TIMER2::sec = 0;
  // One frame is enough although the car is still drifting: the time-out does not wait for the
  // grace to run down.
  w.frames(1);
  EXPECT_EQ(DRIFT_SCORES::TOTAL_score, chain);
  drift(1, 60, 1);  // more points after the time-out are not banked by it again
  w.frames(5);
  EXPECT_EQ(DRIFT_SCORES::TOTAL_score, chain);
}

TEST_F(Drift, BonusGateDoublesTheChainOnlyWhenDriftingFast) {
  vk::Engine& e = w.engine();
  vk::GameObject* gate = e.create_object("GATE");
  gate->transform().set_position({0, 0, 20});
  auto* box = gate->add_component<vk::BoxCollider>();
  box->size = {4, 3, 4};
  box->is_trigger = true;
  gate->add_component<checkpoint1>();
  vk::GameObject* car = e.create_object("CAR");
  car->tag = "PLAYER";
  car->add_component<vk::Rigidbody>()->use_gravity = false;
  car->add_component<vk::BoxCollider>();
  struct Case {
    int drifting;
    float kmh;
    bool doubled;
  };
  // The first case has the right state but too little speed, the second enough speed but the wrong
  // state, and only the third has both.
  for (Case c : {Case{1, 40, false}, Case{2, 70, false}, Case{1, 70, true}}) {
    SCOPED_TRACE(c.kmh);
    // Score and ALPHA are set back for each case, so the result of one gate pass cannot leak into
    // the next.
    DRIFT_SCORES::score = 100;
    DRIFT_SCORES::ALPHA = 0;
    DRIFT_SCORES::DRIFTING = c.drifting;
    RovakCarControllerV2::my_speed = c.kmh;
    car->transform().set_position({0, 0, 20});
    w.frames(3);  // a few points more from the frames' own scoring
    // Three frames at 70 km/h add about 1.75 points at the single rate, well inside the tolerance
    // of 5.
    EXPECT_NEAR(DRIFT_SCORES::score, c.doubled ? 200 : 100, 5);
    EXPECT_EQ(DRIFT_SCORES::ALPHA > 0.6f, c.doubled);
    // The car has to leave the gate so that the next case enters it anew.
    car->transform().set_position({0, 0, -20});
    w.frames(3);
  }
}

TEST_F(Drift, FreeDriftHoldsTheClock) {
  GAME_MANAGER::DRIFT_FREE = 1;
  // SetUp left the clock at 60, so a single frame of free drift must have raised it to 99.
  w.frames(1);
  EXPECT_EQ(TIMER2::sec, 99);
}

}  // namespace
