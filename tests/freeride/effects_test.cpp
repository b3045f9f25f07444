// World effects: water and mud on the player car, dirt zones, light groups and rain streaks.
#include <gtest/gtest.h>

#include "FreeRide.h"
#include "menu/MENU_MANAGER.h"
#include "scene/GAME_MANAGER.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Animation.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderService.h"
#include "scene/DIRT_ZONE.h"
#include "scene/LIGHT_CONTROL.h"
#include "scene/LOCATION_MANAGER.h"
#include "scene/UPD_ANIM.h"
#include "scene/WATER_CONTROL.h"
#include "scene/kapli.h"

namespace {

// A stand-in car: the controller on an object whose height a test sets; the class-wide speed and
// gear are the car's, set directly (no controller runs to overwrite them).
struct WaterRig {
  vkt::TestWorld w;
  vk::GameObject* car = w.engine().create_object("CAR");
  vk::GameObject* warning = w.engine().create_object("WARNING");
  vk::ParticleSystem* splash = nullptr;
  WATER_CONTROL* water = nullptr;

  WaterRig() {
    LOCATION_MANAGER::CURRENT_MAP = 1;
    vk::GameObject* fx = w.engine().create_object("FX1", car);
    splash = fx->add_component<vk::ParticleSystem>();
    car->set_active(false);
    water = car->add_component<WATER_CONTROL>();
    water->WATER_LEVEL = warning;
    water->WATER_FX1 = splash;
    car->set_active(true);
  }
  void at(float height, float kmh, bool reverse = false) {
    car->transform().set_position({2600, height, 785});
    RovakCarControllerV2::my_speed = kmh;
    RovakCarControllerV2::GEAR = reverse;
  }
  void frames(int n) { w.frames(n); }
};

TEST(WaterControl, WarnsThenDrownsASinkingCarAtMost25FramesLate) {
  WaterRig r;
  EXPECT_FALSE(r.warning->active_self()) << "hidden when created";
  float h = 11.0f;
  int warned_at = -1, drowned_at = -1, crossed_warning = -1, crossed_drown = -1;
  for (int frame = 0; frame < 400; ++frame) {
    h -= 0.005f;
    r.at(h, 5);
    r.frames(1);
    if (crossed_warning < 0 && h < WATER_CONTROL::kWarning) crossed_warning = frame;
    if (crossed_drown < 0 && h < WATER_CONTROL::kDrowned) crossed_drown = frame;
    if (warned_at < 0 && r.warning->active_self()) warned_at = frame;
    if (drowned_at < 0 && WATER_CONTROL::WATER_FALIED == 1) drowned_at = frame;
    if (drowned_at >= 0) {
      EXPECT_FALSE(r.warning->active_self()) << "no warning once drowned";
    }
  }
  ASSERT_GE(warned_at, 0);
  ASSERT_GE(drowned_at, 0);
  EXPECT_GE(warned_at, crossed_warning);
  EXPECT_LE(warned_at - crossed_warning, 25);
  EXPECT_GE(drowned_at, crossed_drown);
  EXPECT_LE(drowned_at - crossed_drown, 25);
}

TEST(WaterControl, SplashesOnlyWhenDrivingForwardFasterThan10) {
  struct Case {
    float height, kmh;
    bool reverse;
    int in_water;
  };
  const Case cases[] = {{11.2f, 30, false, 1}, {11.2f, 30, true, 0}, {11.2f, 10, false, 0},
                        {11.2f, 10.5f, false, 1}, {11.6f, 30, false, 0}, {11.2f, 0, false, 0}};
  for (const Case& c : cases) {
    WaterRig r;
    r.at(c.height, c.kmh, c.reverse);
    r.frames(30);
    EXPECT_EQ(RovakCarControllerV2::IN_WATER, c.in_water) << c.height << " m, " << c.kmh << " km/h, reverse " << c.reverse;
    EXPECT_EQ(r.splash->is_playing(), c.in_water == 1);
  }
}

TEST(WaterControl, DoesNothingOnTheFirstMap) {
  WaterRig r;
  LOCATION_MANAGER::CURRENT_MAP = 0;
  r.at(9, 30);
  r.frames(60);
  EXPECT_EQ(WATER_CONTROL::WATER_FALIED, 0);
  EXPECT_EQ(RovakCarControllerV2::IN_WATER, 0);
}

// The rally car carries the controller too: its start is dry ground of the world's height frame,
// and the stream across the sand, which every lap fords twice, is shallow: driven straight through
// at full throttle the car is in the water on the way (splash, drag), never warned or drowned, and
// out on the far bank a few seconds later.
TEST(WaterControl, TheRallyCarFordsTheStreamWithoutDrowning) {
  vkt::TestWorld w;
  GAME_MANAGER::PARKOVKA_LEVEL_ID = 1;
  GAME_MANAGER::PARKOVKA_LEVEL_ID2 = 2;
  GAME_MANAGER::RACING_MODE = 1;
  w.engine().load_scene_now(6);
  w.frames(60);
  auto* water = w.engine().find_component<WATER_CONTROL>();
  ASSERT_NE(water, nullptr);
  EXPECT_EQ(water->game_object().name, "PLAYER_CAR");
  EXPECT_GT(water->transform().position().y, WATER_CONTROL::kWarning);
  EXPECT_EQ(WATER_CONTROL::WATER_FALIED, 0);
  ASSERT_TRUE(water->WATER_LEVEL);
  EXPECT_FALSE(water->WATER_LEVEL->active_self());

  w.engine().find_component<GAME_MANAGER>()->CLOSE_SMS();  // the briefing closed, the countdown run
  while (GAME_MANAGER::start__race_timer <= 3.5f) w.frames(1, vkt::kStep);
  auto& car = *w.engine().find_component<RovakCarControllerV2>();
  car.transform().set_position_and_rotation({300, 12.3f, -70}, vk::Quat::euler(0, 0, 0));
  car.body()->set_velocity({0, 0, 12});
  auto& input = w.engine().service<vk::Input>();
  input.set_axis("Vertical", 1);
  bool wet = false, warned = false;
  float lowest = 100;
  int frame = 0;
  for (; frame < 50 * 12 && car.transform().position().z < 40; ++frame) {
    w.frames(1, vkt::kStep);
    wet |= RovakCarControllerV2::IN_WATER == 1;
    warned |= water->WATER_LEVEL->active_self();
    lowest = std::min(lowest, car.transform().position().y);
  }
  input.set_axis("Vertical", 0);
  EXPECT_GE(car.transform().position().z, 40) << "still in the stream after " << frame / 50 << " s";
  EXPECT_TRUE(wet);
  EXPECT_FALSE(warned);
  EXPECT_EQ(WATER_CONTROL::WATER_FALIED, 0);
  EXPECT_LT(lowest, WATER_CONTROL::kWet);
  EXPECT_EQ(RovakCarControllerV2::IN_WATER, 0) << "dry again on the far bank";
}

TEST(UpdAnim, RunsTheAnimationAtTheCarsPace) {
  struct Case {
    float kmh, speed;
  };
  const Case cases[] = {{0, 0.2f}, {1.9f, 0.2f}, {2, 0.1f}, {40, 2}};
  for (const Case& c : cases) {
    vkt::TestWorld w;
    vk::GameObject* o = w.engine().create_object("SOCK");
    auto* anim = o->add_component<vk::Animation>();
    o->add_component<UPD_ANIM>()->ANIM = anim;
    RovakCarControllerV2::my_speed = c.kmh;
    w.frames(UPD_ANIM::kEvery);  // a 25th frame falls inside any 25 in a row
    EXPECT_FLOAT_EQ(anim->speed, c.speed) << c.kmh << " km/h";
  }
  vkt::FreeRide f(0);  // placed on the first map's training ground
  f.load();
  auto* sock = f.engine().find_component<UPD_ANIM>();
  ASSERT_NE(sock, nullptr);
  EXPECT_TRUE(sock->ANIM);
}

TEST(DirtZone, LeavingEitherOfTwoOverlappingZonesClearsTheFlag) {
  vkt::TestWorld w;
  for (float x : {0.0f, 8.0f}) {  // zones 10 m long: [-5, 5] and [3, 13]
    vk::GameObject* z = w.engine().create_object("MUD");
    z->transform().set_position({x, 0, 0});
    auto* box = z->add_component<vk::BoxCollider>();
    box->is_trigger = true;
    box->size = {10, 4, 4};
    z->add_component<DIRT_ZONE>();
  }
  vk::GameObject* car = w.engine().create_object("CAR");
  car->tag = "PLAYER";
  car->add_component<vk::BoxCollider>()->size = {1, 1, 1};
  auto* body = car->add_component<vk::Rigidbody>();
  body->use_gravity = false;  // a dynamic body, as the real car, moved by its transform
  std::vector<std::pair<float, bool>> seen;  // car x, flag after the step
  for (float x = -10; x <= 20; x += 0.25f) {
    car->transform().set_position({x, 0, 0});
    w.frames(1, vkt::kStep);
    seen.emplace_back(x, DIRT_ZONE::GRAZZ);
  }
  bool cleared_inside_second = false;
  for (auto [x, flag] : seen) {
    if (x < -6 || x > 14) {
      EXPECT_FALSE(flag) << x;
    }
    if (x > -4 && x < 4) {
      EXPECT_TRUE(flag) << x;
    }
    if (x > 5 && x < 12 && !flag) cleared_inside_second = true;
  }
  EXPECT_TRUE(cleared_inside_second) << "leaving the first zone clears the flag inside the second";
}

TEST(WorldEffects, StreetLightsAndRainStreaksFollowTheWeather) {
  struct Case {
    int weather;
    bool lights, streaks;
  };
  const Case cases[] = {{1, false, false}, {2, true, true}, {3, false, false}, {4, true, false}};
  for (const Case& c : cases) {
    vkt::FreeRide f(0);
    MENU_MANAGER::WEATHER = c.weather;
    f.load();
    const auto lights = f.engine().find_components<LIGHT_CONTROL>();
    EXPECT_EQ(!lights.empty(), c.lights) << "weather " << c.weather;
    // In front of the camera, wherever the car drives.
    vk::GameObject* layer = f.engine().find("KAPLI");
    kapli* streaks = layer ? layer->get_component<kapli>() : nullptr;
    ASSERT_NE(streaks, nullptr);
    EXPECT_EQ(streaks->enabled(), c.streaks) << "weather " << c.weather;
    EXPECT_EQ(streaks->get_component<vk::MeshRenderer>()->enabled(), c.streaks) << "weather " << c.weather;
    vk::Camera* cam = vk::Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(layer->parent(), &cam->game_object());
    const vk::Vec3 ahead = cam->transform().inverse_transform_point(streaks->transform().position());
    EXPECT_NEAR(ahead.z, 0.6f, 1e-3f);
    EXPECT_NEAR(ahead.x, 0.0f, 1e-3f);
    auto mat = f.engine().service<vk::RenderService>().material(streaks->RAIN.name);
    EXPECT_FLOAT_EQ(mat->color.a, c.streaks ? 0.2f : 0.0f);
  }
}

}  // namespace
