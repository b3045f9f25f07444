// The AI drivers on the real opponent car: waypoint passing, the speed limit, brake zones, the drag
// opponent's start gate and the stuck recovery of each variant.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "EventScene.h"
#include "events/AIRacer.h"
#include "events/EventLevels.h"
#include "events/TIMER.h"
#include "events/TIMER3.h"
#include "harness/TestWorld.h"
#include "platform/core/AssetDb.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "velkor/ids.h"

namespace {

using nlohmann::json;
using vkt::object;

// Frames of exactly this length hold one physics step each, so the tests can count steps as time.
constexpr float kStep = vk::Time::kFixedDelta;

class AIRacerTest : public vkt::EventScene {
 protected:
  // Scene `index` with flat ground, a route through `points` and the opponent car at the origin
  // facing +z, driven by `driver`.
  AIRacer& race(int index, const std::string& driver, std::vector<vk::Vec3> points,
                json extra = json::array()) {
    json wps = json::array(), refs = json::array();
    for (size_t i = 0; i < points.size(); ++i) {
      wps.push_back(
          {{"name", "WP_" + std::to_string(i)}, {"position", {points[i].x, points[i].y, points[i].z}}});
      // The references start at ROUTE, which holds the container and has the waypoints as
      // children. Their order in this list is the driving order.
      refs.push_back("./WP_" + std::to_string(i));
    }
    // The box is 1 high with its centre at -0.5, so the road surface lies at y = 0.
    json objects = json::array(
        {{{"name", "GROUND"},
          {"layer", 11},
          {"position", {0, -0.5, 0}},
          {"components", json::array({{{"type", "BoxCollider"}, {"fields", {{"size", {200, 1, 200}}}}}})}},
         {{"name", "ROUTE"},
          {"components",
           json::array({{{"type", "RovakAIWaypointsContainer"}, {"fields", {{"waypoints", refs}}}}})},
          {"children", wps}}});
    for (auto& e : extra) objects.push_back(e);
    load(index, objects);
    json car = json::parse(std::ifstream(vkt::asset_dir() / "prefabs" / "EV_RACE_OPPONENT.json"));
    // Only the driver component's type is replaced; its fields and the rest of the car stay as in
    // the real prefab.
    for (auto& c : car["components"])
      if (c["type"] == "RovakAICarController") c["type"] = driver;
    // Added under a separate name so that the real opponent prefab stays as it is.
    w->engine().assets().add(vk::AssetKind::Prefab, "TEST_AI_CAR", car);
    opponent_ = w->engine().instantiate("TEST_AI_CAR", {0, 0.05f, 0}, vk::Quat::identity());
    auto* ai = opponent_->get_component<AIRacer>();
    // Not an ASSERT, because those return without a value and this function must return a
    // reference.
    EXPECT_NE(ai, nullptr);
    return *ai;
  }
  // Runs the countdown and opens the clocks every gate looks at.
  void go() {
    // Sets the gate values directly, so no test using this has to play the countdown. Both clocks
    // are opened so that one helper serves every driver variant.
    GAME_MANAGER::start__race_timer = 4;
    TIMER::sec = 1;
    TIMER3::sec = 1;
  }
  // One physics step with the car held at the origin moving forward at `kmh`.
  void hold(AIRacer& ai, float kmh) {
    // Position and velocity are set again before every step, so neither the engine nor the brakes
    // can change the speed under test. 60 km/h becomes about 16.7 m/s.
    opponent_->transform().set_position({0, 0.4f, 0});
    ai.rigid->set_velocity({0, 0, kmh / 3.6f});
    w->frames(1, kStep);
  }
  vk::GameObject* opponent_ = nullptr;
};

TEST_F(AIRacerTest, PassesAWaypoint39MetresAheadAndSteersForTheNext) {
  AIRacer& ai = race(scenes::kChampionship, "RovakAICarController1", {{0, 0, 39}, {60, 0, 39}});
  w->frames(1, kStep);
  go();
  w->frames(2, kStep);
  EXPECT_EQ(ai.currentWaypoint, 1);
  EXPECT_EQ(ai.totalWaypointPassed, 1);
  EXPECT_GT(ai.steerInput, 0.5f);  // the next one lies to the right
}

TEST_F(AIRacerTest, PursuerKeepsItsWaypoint) {
  AIRacer& ai = race(scenes::kChampionship, "RovakAICarController3", {{0, 0, 20}, {60, 0, 39}});
  w->frames(1, kStep);
  go();
  w->frames(5, kStep);
  EXPECT_EQ(ai.currentWaypoint, 0);
  EXPECT_EQ(ai.totalWaypointPassed, 0);
}

TEST_F(AIRacerTest, SpeedLimitCutsTheGasFrom90PercentToTheLimit) {
  AIRacer& ai = race(scenes::kChampionship, "RovakAICarController1", {{0, 0, 500}});
  ai.limitSpeed = true;
  ai.maximumSpeed = 100;
  w->frames(1, kStep);
  go();
  struct Case {
    float kmh, gas;
  };
  for (Case c : {Case{60, 1}, Case{88, 1}, Case{95, 0.5f}, Case{101, 0}}) {
    for (int i = 0; i < 100; ++i) hold(ai, c.kmh);  // through the gear changes
    EXPECT_NEAR(ai.carController->gasInput, c.gas * ai.motorInput, 0.12f) << c.kmh;
    EXPECT_GT(ai.motorInput, 0.9f) << c.kmh;
  }
}

TEST_F(AIRacerTest, BrakeZoneOf40At60KmhBrakesHalfWithNoGas) {
  json zone = vkt::zone("ZONE", "RovakAIBrakeZone", {0, 0, 0}, {{"targetSpeed", 40}});
  AIRacer& ai = race(scenes::kChampionship, "RovakAICarController1", {{0, 0, 500}}, json::array({zone}));
  w->frames(1, kStep);
  go();
  hold(ai, 60);
  hold(ai, 60);
  EXPECT_TRUE(ai.inBrakeZone);
  EXPECT_EQ(ai.maximumSpeedInBrakeZone, 40);
  EXPECT_NEAR(ai.brakeInput, 0.5f, 0.05f);
  EXPECT_NEAR(ai.carController->gasInput, 0, 1e-4f);
  // Out of the zone the bend rule is back: straight ahead, no brake.
  w->object("ZONE")->transform().set_position({0, 0, -100});
  hold(ai, 60);
  hold(ai, 60);
  EXPECT_FALSE(ai.inBrakeZone);
  EXPECT_EQ(ai.maximumSpeedInBrakeZone, 0);
  EXPECT_NEAR(ai.brakeInput, 0, 0.05f);
}

TEST_F(AIRacerTest, DragOpponentWaitsForTheCountdownAndTheDragClock) {
  AIRacer& ai = race(scenes::kDrag, "RovakAICarController2", {{0, 0, 300}});
  start_run();  // the countdown ends; this scene has no drag clock running
  EXPECT_LT(ai.carController->speed, 1);
  w->frames(50, kStep);
  EXPECT_EQ(ai.carController->gasInput, 0);
  EXPECT_LT(ai.carController->speed, 1);
  TIMER3::sec = 0.1f;
  w->frames(50, kStep);
  EXPECT_GT(ai.carController->gasInput, 0.5f);
  EXPECT_GT(ai.carController->speed, 5);
}

// Both times are in seconds from the start of the run, not lengths of each phase.
struct StuckCase {
  const char* driver;
  float reverse_after, forward_after;
};

// AIRacerTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AIStuck : public AIRacerTest, public ::testing::WithParamInterface<StuckCase> {};

TEST_P(AIStuck, BacksOffAndDrivesOnAgain) {
  const StuckCase c = GetParam();
  AIRacer& ai = race(scenes::kChampionship, c.driver, {{0, 0, 500}});
  w->frames(1, kStep);
  go();
  int steps = 0;
  auto run_to = [&](float seconds) {
    while (float(steps) * kStep < seconds) {
      hold(ai, 3), ++steps;
    }
  };
  run_to(c.reverse_after - 0.1f);
  EXPECT_FALSE(ai.carController->reverseGear) << c.driver;
  run_to(c.reverse_after + 0.1f);
  EXPECT_TRUE(ai.carController->reverseGear) << c.driver;
  run_to(c.forward_after - 0.1f);
  EXPECT_TRUE(ai.carController->reverseGear) << c.driver;
  run_to(c.forward_after + 0.1f);
  EXPECT_FALSE(ai.carController->reverseGear) << c.driver;
  EXPECT_LT(ai.resetTime, 0.2f);
}

// The last variant reacts after 1 second and backs off for 4; the others wait 4 seconds and back
// off for 2.
INSTANTIATE_TEST_SUITE_P(Variants, AIStuck,
                         ::testing::Values(StuckCase{"RovakAICarController", 4, 6},
                                           StuckCase{"RovakAICarController1", 4, 6},
                                           StuckCase{"RovakAICarController2", 4, 6},
                                           StuckCase{"RovakAICarController3", 1, 5}));

}  // namespace
