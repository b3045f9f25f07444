// Bandits in the real world scene: the bandit car and group templates near the real player car,
// the real driving interface and scene manager.
#include <gtest/gtest.h>

#include "Life.h"
#include "state/BANDIT_UI_state.h"
#include "world/BANDIT_AI.h"

namespace {

using vkt::FreeRide;

class Bandits : public ::testing::Test {
 protected:
  void SetUp() override {
    prefs::set_int("TRAFFIC", 0);
    prefs::set_int("POLICE", 0);
    f.load();
    hold = f.engine().create_object("HOLD");  // shown: the bandit cars stand braked
    vk::GameObject* route = f.engine().find("WAYpoints");
    here = route->children()[60]->transform().position();
    f.teleport(here, 0);
    vkt::stand(f, 20);
  }
  BANDIT_AI& car_at(vk::Vec3 offset) {
    vk::GameObject* o = f.engine().instantiate("BANDIT_CAR", here + offset, vk::Quat{});
    auto* ai = o->get_component_in_children<BANDIT_AI>();
    ai->END_UI = hold;
    return *ai;
  }
  vk::GameObject* ui(const std::string& path) { return f.w.object("DRIVING_UI/" + path); }
  // Frames until the scene manager shows the caught-by-bandits screen.
  float seconds_to_caught() {
    int n = 0;
    while (!ui("BANDIT_FALIED")->active_self() && n < 1000) vkt::stand(f, 1), ++n;
    return n * vkt::kStep;
  }

  FreeRide f{0};
  vk::GameObject* hold = nullptr;
  vk::Vec3 here;
};

TEST_F(Bandits, OneCarCatchesInAboutNineSecondsTwoFaster) {
  car_at({5, 0.5f, 0});
  f.frames(1);
  EXPECT_TRUE(ui("UI/BANDIT_METER")->active_self());
  EXPECT_NEAR(seconds_to_caught(), 9, 0.4f);
  EXPECT_LT(BANDIT_UI_state::fill, 0.01f) << "reset by the scene manager";
}

TEST_F(Bandits, TwoCarsFillTheMeterTwiceAsFast) {
  car_at({5, 0.5f, 0});
  car_at({-5, 0.5f, 0});
  EXPECT_NEAR(seconds_to_caught(), 4.5f, 0.4f);
}

TEST_F(Bandits, KeepingAwayDrainsAFifthPerSecond) {
  BANDIT_AI& car = car_at({30, 0.5f, 0});
  BANDIT_UI_state::fill = 0.5f;
  vkt::stand(f, 50);
  EXPECT_NEAR(BANDIT_UI_state::fill, 0.3f, 0.02f);
  vkt::stand(f, 100);
  EXPECT_LE(BANDIT_UI_state::fill, 0.01f);
  EXPECT_FALSE(ui("UI/BANDIT_METER")->active_self());
  // The mission's leave sign: gone at its next frame, filling nothing.
  car.ZAD_UI = hold;
  f.teleport(car.transform().position() + vk::Vec3{4, 0, 0}, 0);
  f.frames(2);
  EXPECT_FALSE(car.game_object().active_self());
  EXPECT_LE(BANDIT_UI_state::fill, 0.01f);
}

TEST_F(Bandits, AStandingGroupCatchesInAboutTenSecondsWithoutTheMeter) {
  f.engine().instantiate("BANDIT_GROUP", here + vk::Vec3{3, 0, 0}, vk::Quat{});
  EXPECT_NEAR(seconds_to_caught(), 10, 0.4f);
  EXPECT_FALSE(ui("UI/BANDIT_METER")->active_self());
}

}  // namespace
