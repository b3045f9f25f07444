// Police pursuit in the real world scene: map 0's posts, their police cars with the real chase
// driver on the real roads, the real player car and the driving interface.
#include <gtest/gtest.h>

#include "Life.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Text.h"
#include "state/GAME_MANAGER_state.h"
#include "state/MISSION_MANAGER_state.h"
#include "world/POLICE_AI.h"
#include "world/POLICE_CHECK.h"
#include "world/POLICE_CONTROL.h"
#include "world/POLICE_TRIGGER.h"
#include "world/POLICE_UI.h"

namespace {

using vkt::FreeRide;
using GM = GAME_MANAGER_state;

class Police : public ::testing::Test {
 protected:
  void SetUp() override {
    prefs::set_int("TRAFFIC", 0);
    prefs::set_int("POLICE", 1);
    f.load();
    post = f.engine().find("OLD_MAP2/POLICE/POLICE_POST_SOUTH")->get_component<POLICE_CONTROL>();
    car = &*post->CAR;
    ai = car->get_component<POLICE_AI>();
  }
  vk::Vec3 road_dir() { return car->transform().forward(); }
  // The lane beside the police car, `back` metres behind it.
  vk::Vec3 lane(float back) {
    const vk::Vec3 p = car->transform().position() - car->transform().right() * 3.2f - road_dir() * back;
    return p + vk::Vec3{0, 0.3f, 0};
  }
  // Waits near the post until its coarse check has woken the police car.
  void wake() {
    f.teleport(lane(60), std::atan2(road_dir().x, road_dir().z) * 180 / float(M_PI));
    vkt::stand(f, 60);  // the chase camera catches up
    vkt::to_frame_multiple(f, 150);
    f.frames(1);
  }
  void pass(float kmh) {
    vkt::drive_straight(f, lane(40), road_dir(), kmh, int(80 / (kmh / 3.6f) / vkt::kStep));
  }
  vk::GameObject* ui(const std::string& path) { return f.w.object("DRIVING_UI/" + path); }

  FreeRide f{0};
  POLICE_CONTROL* post = nullptr;
  vk::GameObject* car = nullptr;
  POLICE_AI* ai = nullptr;
};

TEST_F(Police, SpeedingPastThePostStartsAChaseUnlessAMissionIsBusy) {
  struct Case {
    float kmh;
    int busy;
    int chase;
  };
  for (Case c : {Case{99, 0, 0}, Case{100, 1, 0}, Case{100, 0, 1}}) {
    GM::CHASE = 0;
    MISSION_MANAGER_state::BUSY = c.busy;
    wake();
    EXPECT_EQ(car->active_in_hierarchy(), c.busy == 0) << "asleep while a mission is busy";
    pass(c.kmh);
    EXPECT_EQ(GM::CHASE, c.chase) << c.kmh << " km/h, busy " << c.busy;
  }
  EXPECT_TRUE(ai->SCRIPT->enabled()) << "the chase driver has the car";
  EXPECT_TRUE(ai->LIGHT->active_self());
}

TEST_F(Police, StoppingBesideThePoliceCarArrestsWithAFine) {
  wake();
  ASSERT_TRUE(car->active_in_hierarchy());
  GM::CHASE = 1;
  // Close by for 3 s: half the meter; 40 m away it drains.
  f.teleport(car->transform().position() - car->transform().right() * 5, 0);
  vkt::stand(f, 150);
  EXPECT_NEAR(POLICE_UI::fill, 0.5f, 0.05f);
  EXPECT_TRUE(ui("UI/POLICE_METER")->active_self());
  vk::Vec3 away = car->transform().position() + road_dir() * 40;
  f.teleport(away - car->transform().right() * 3, 0);
  vkt::stand(f, 50);
  EXPECT_LT(POLICE_UI::fill, 0.5f - 0.125f * 0.8f);
  // Back beside it until caught: about 6 s from empty.
  POLICE_UI::fill = 0;
  f.teleport(car->transform().position() - car->transform().right() * 5, 0);
  int frames = 0;
  while (!ui("FALIED")->active_self() && frames < 600) vkt::stand(f, 1), ++frames;
  EXPECT_NEAR(frames * vkt::kStep, 6.0f, 0.5f);
  EXPECT_EQ(POLICE_CONTROL::WANTED, 0);
  f.frames(2);
  const std::string fine = ui("FALIED/FINE")->get_component<vk::Text>()->text;
  ASSERT_EQ(fine.size(), 8u) << fine;
  EXPECT_EQ(fine.substr(4), " RUB");
  const int rub = std::stoi(fine.substr(0, 4));
  EXPECT_GE(rub, 1000);
  EXPECT_LE(rub, 4999);
}

TEST_F(Police, EscapingGivesTheWantedStateAndComingBackStartsAChase) {
  wake();
  ASSERT_TRUE(car->active_in_hierarchy());
  GM::CHASE = 1;
  f.frames(20);
  EXPECT_EQ(ai->rr, 1);
  // Far away: at the next 15-frame check the chase turns into the wanted state.
  f.teleport(car->transform().position() + road_dir() * 300 + vk::Vec3{0, 1, 0}, 0);
  vkt::to_frame_multiple(f, 15);
  f.frames(1);
  EXPECT_EQ(GM::CHASE, 0);
  EXPECT_EQ(POLICE_CONTROL::WANTED, 1);
  EXPECT_NEAR(POLICE_CONTROL::wanted_timer, 5, 0.05f);
  vkt::to_frame_multiple(f, 50);
  EXPECT_TRUE(ui("UI/WANTED")->active_self());
  EXPECT_FALSE(ai->SCRIPT->enabled());
  // Back through the zone, slowly: a chase again.
  vkt::to_frame_multiple(f, 150);
  wake();
  pass(30);
  EXPECT_EQ(GM::CHASE, 1);
  EXPECT_EQ(POLICE_CONTROL::wanted_timer, 0);
  vkt::to_frame_multiple(f, 50);
  EXPECT_FALSE(ui("UI/WANTED")->active_self()) << "hidden during a chase";
}

// Every post counts the shared wanted time down: map 0 has two.
TEST_F(Police, TheWantedTimeRunsOutAtAFiftiethOfRealTimePerPost) {
  ASSERT_EQ(f.engine().find_components<POLICE_CONTROL>().size(), 2u);
  POLICE_CONTROL::wanted_timer = 0.5f;
  vkt::to_frame_multiple(f, 50);
  EXPECT_EQ(POLICE_CONTROL::WANTED, 1);
  EXPECT_NEAR(POLICE_CONTROL::wanted_timer, 0.46f, 1e-4f);
  // (0.5 - 0.2) / 0.02 = 15 countdowns, two per 50 frames.
  f.frames(50 * 6);
  EXPECT_EQ(POLICE_CONTROL::WANTED, 1);
  f.frames(50 * 2);
  EXPECT_EQ(POLICE_CONTROL::WANTED, 0);
  EXPECT_EQ(POLICE_CONTROL::wanted_timer, 0);
  EXPECT_FALSE(ui("UI/WANTED")->active_self());
}

TEST_F(Police, RoadBlocksComeOnAboutHalfThePassesAndStayOff) {
  POLICE_TRIGGER* block = f.engine().find("OLD_MAP2/POLICE/BLOCK_1")->get_component<POLICE_TRIGGER>();
  auto* box = block->get_component<vk::BoxCollider>();
  const vk::Vec3 dir = block->transform().forward();
  const vk::Vec3 start = block->transform().position() - dir * 15 + vk::Vec3{0, 0.3f, 0};
  int made = 0;
  const int passes = 24;
  for (int i = 0; i < passes; ++i) {
    GM::CHASE = 1;
    block->RE();
    vkt::drive_straight(f, start, dir, 60, 90);
    if (block->enter) {
      ++made;
      EXPECT_FALSE(box->enabled());
    }
  }
  EXPECT_GT(made, passes / 4);
  EXPECT_LT(made, passes * 3 / 4);
  EXPECT_EQ(f.engine().find_components<POLICE_CHECK>().size(), size_t(made));
  // Not armed again before 80 s: a pass does nothing.
  vkt::drive_straight(f, start, dir, 60, 90);
  EXPECT_EQ(f.engine().find_components<POLICE_CHECK>().size(), size_t(made));
}

// The player car drives map 0's loop at 70 km/h with the police behind it: the police car keeps
// to the roads, keeps moving and keeps up.
TEST_F(Police, ThePoliceCarFollowsAlongTheRoads) {
  vk::GameObject* route = f.engine().find("WAYpoints");
  vkt::LaneDriver driver(f, *route, 70);
  driver.start_at(driver.nearest(lane(-25)));
  vkt::to_frame_multiple(f, 150);
  f.frames(1);
  GM::CHASE = 1;
  const int seconds = vkt::heavy() ? 60 : 25;
  float worst_gap = 0;
  int off_road = 0, samples = 0;
  vk::Vec3 last = car->transform().position();
  int still = 0;
  for (int i = 0; i < seconds * 50; ++i) {
    driver.frame();
    ASSERT_EQ(GM::CHASE, 1) << "the chase ended after " << i * vkt::kStep << " s, police at "
                            << car->transform().position().x << ", " << car->transform().position().z << ", player at "
                            << f.position().x << ", " << f.position().z;
    if (i < 250 || i % 10) continue;
    const vk::Vec3 p = car->transform().position();
    worst_gap = std::max(worst_gap, vk::distance(p, f.position()));
    ++samples;
    if (!vkt::is_road(vkt::ground_below(p, 0.2f))) ++off_road;
    still = vk::distance(p, last) < 1 ? still + 1 : 0;
    ASSERT_LT(still, 30) << "stuck near " << p.x << ", " << p.z;
    last = p;
  }
  EXPECT_EQ(off_road, 0) << "of " << samples;
  EXPECT_LT(worst_gap, 160);
}

}  // namespace
