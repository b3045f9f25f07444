// The weather of the real driving scenes, set before the first frame from the menu's weather,
// the map and the view-distance setting.
#include <gtest/gtest.h>

#include <set>

#include "harness/TestWorld.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderService.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureDesc.h"
#include "profile/Prefs.h"
#include "scene/LIGHT_CONTROL.h"
#include "scene/WEATHER_CONTROL.h"
#include "state/LOCATION_MANAGER_state.h"
#include "state/MENU_MANAGER_state.h"

namespace {

struct Weather {
  int scene, map, weather, distance = 2;
  std::uint64_t seed = 1;
};

class WeatherScenes : public ::testing::Test {
 protected:
  void start(const Weather& c) {
    w.reset();  // one engine at a time
    w = std::make_unique<vkt::TestWorld>(vkt::WorldOptions{.seed = c.seed});
    prefs::set_int("DISTANCE", c.distance);
    MENU_MANAGER_state::WEATHER = c.weather;
    LOCATION_MANAGER_state::CURRENT_MAP = c.map;
    prefs::set_int("MAP", c.map);  // the free-ride world's location manager reads the map from the profile
    w->engine().load_scene_now(c.scene);
    w->frames(2);
  }
  bool shown(const std::string& name) {
    auto* wc = w->engine().find_component<WEATHER_CONTROL>();
    vk::GameObject* o = wc ? wc->game_object().find_child(name) : nullptr;
    return o && o->active_self();
  }
  vk::SceneLook& look() { return vk::RenderSettings::get(); }
  vk::AudioSource* ambience() { return vk::Camera::main()->get_component<vk::AudioSource>(); }
  std::unique_ptr<vkt::TestWorld> w;
};

TEST_F(WeatherScenes, FogOnTheFirstMapClosesTheViewToFiftyMetres) {
  start({.scene = 1, .map = 0, .weather = 3});
  EXPECT_FLOAT_EQ(vk::Camera::main()->far_clip, 60);
  EXPECT_TRUE(look().fog);
  EXPECT_FLOAT_EQ(look().fog_start, 0);
  EXPECT_FLOAT_EQ(look().fog_end, 50);
  EXPECT_FLOAT_EQ(look().fog_color.r, 0.57f);
  EXPECT_EQ(look().skybox.name, "FOG");
  EXPECT_TRUE(shown("SKY/FOG_TUMAN"));
  EXPECT_FALSE(shown("SKY/FOG"));
  EXPECT_TRUE(shown("LIGHTS/FOG_Light"));
  EXPECT_FALSE(shown("LIGHTS/DAY_Light"));
  EXPECT_EQ(ambience()->clip.name, "FOG_AMB");
  EXPECT_FLOAT_EQ(ambience()->volume, 0.4f);
}

TEST_F(WeatherScenes, RainOnTheWinterMapIsSnowfall) {
  start({.scene = 1, .map = 2, .weather = 2});
  EXPECT_TRUE(shown("SKY/SNOW_FX"));
  EXPECT_FALSE(shown("SKY/RAIN_FX"));
  EXPECT_FALSE(shown("LIGHTS/RAIN_Light"));
  EXPECT_EQ(ambience()->clip.name, "SNOW_AMB");
  EXPECT_FLOAT_EQ(ambience()->volume, 0.7f);
  EXPECT_TRUE(ambience()->is_playing());
  EXPECT_EQ(look().skybox.name, "DAY");
  auto* wc = w->engine().find_component<WEATHER_CONTROL>();
  ASSERT_TRUE(wc->ROAD);
  for (vk::MeshRenderer* r : wc->ROAD->get_components_in_children<vk::MeshRenderer>())
    EXPECT_EQ(r->material_asset.name, wc->SNOW_ROAD.name);
  EXPECT_EQ(vk::RenderService::get().material(wc->GRAAZ_MAT.name)->main_texture.name, wc->SNOW_GRAZZ.name);
}

TEST_F(WeatherScenes, RainElsewhereFallsWithItsLightAndWetRoad) {
  // Map 1's roads come with its template, after the scene is built; dirt tracks stay dirt.
  for (int map : {0, 1}) {
    start({.scene = 1, .map = map, .weather = 2});
    EXPECT_TRUE(shown("SKY/RAIN_FX"));
    EXPECT_TRUE(shown("LIGHTS/RAIN_Light"));
    EXPECT_FALSE(shown("SKY/SNOW_FX"));
    EXPECT_EQ(ambience()->clip.name, "RAIN_AMB");
    EXPECT_EQ(look().skybox.name, "RAIN");
    EXPECT_FLOAT_EQ(vk::Camera::main()->far_clip, 220);
    auto* wc = w->engine().find_component<WEATHER_CONTROL>();
    ASSERT_TRUE(wc->ROAD);
    const auto wet = wc->ROAD->get_components_in_children<vk::MeshRenderer>();
    EXPECT_GT(wet.size(), 10u) << "map " << map;
    for (vk::MeshRenderer* r : wet) EXPECT_EQ(r->material_asset.name, wc->RAIN_ROAD.name) << "map " << map;
    vk::GameObject* dirt = w->engine().find(map == 0 ? "OLD_MAP/DIRT_ROADS" : "NEW_MAP/DIRT_ROADS");
    ASSERT_NE(dirt, nullptr) << "map " << map;
    const auto tracks = dirt->get_components_in_children<vk::MeshRenderer>();
    EXPECT_FALSE(tracks.empty());
    for (vk::MeshRenderer* r : tracks) EXPECT_EQ(r->material_asset.name, "WORLD_DIRT") << "map " << map;
  }
}

// The event scenes' snow road beside their snow-covered grass: packed, greyed snow, clearly darker
// than the fields (a near-white road vanished on them).
TEST_F(WeatherScenes, TheSnowRoadReadsOnTheSnow) {
  start({.scene = 3, .map = 1, .weather = 1});
  auto* wc = w->engine().find_component<WEATHER_CONTROL>();
  ASSERT_NE(wc, nullptr);
  const vk::RenderService& rs = vk::RenderService::get();
  auto brightness = [&](const std::string& texture, vk::Color tint) {
    const vk::TextureDesc* t = rs.texture(texture);
    EXPECT_NE(t, nullptr) << texture;
    if (!t) return 0.0;
    const std::vector<std::uint8_t> px = t->pixels();
    double sum = 0;
    for (size_t i = 0; i + 3 < px.size(); i += 4) sum += px[i] * tint.r + px[i + 1] * tint.g + px[i + 2] * tint.b;
    return sum / (3.0 * double(px.size() / 4));
  };
  const auto road = rs.material(wc->SNOW_ROAD.name);
  ASSERT_NE(road, nullptr);
  const double snow = brightness(wc->SNOW_GRAZZ.name, vk::Color::white());
  EXPECT_GT(snow, 200);
  EXPECT_LT(brightness(road->main_texture.name, road->color), snow - 40);
}

TEST_F(WeatherScenes, ASunnyDayDrawsEitherSkyExceptInWinter) {
  for (int map : {0, 1, 2}) {
    std::set<std::string> skies;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
      start({.scene = 1, .map = map, .weather = 1, .seed = seed});
      skies.insert(look().skybox.name);
    }
    if (map == 2)
      EXPECT_EQ(skies, std::set<std::string>{"DAY"});
    else
      EXPECT_EQ(skies, (std::set<std::string>{"DAY", "day2"})) << "map " << map;
  }
}

TEST_F(WeatherScenes, TheChampionshipKeepsItsOwnViewDistance) {
  start({.scene = 3, .map = 1, .weather = 1, .distance = 2});
  EXPECT_FLOAT_EQ(vk::Camera::main()->far_clip, 220);
  EXPECT_FLOAT_EQ(look().fog_start, 120);
  EXPECT_FLOAT_EQ(look().fog_end, 170);
}

TEST_F(WeatherScenes, NightInTheParkingScene) {
  start({.scene = 2, .map = 1, .weather = 4});
  EXPECT_EQ(look().skybox.name, "NIGHT");
  EXPECT_FLOAT_EQ(look().fog_start, -29);
  EXPECT_FLOAT_EQ(look().fog_end, 132);
  EXPECT_FLOAT_EQ(vk::Camera::main()->far_clip, 220);
  EXPECT_FLOAT_EQ(look().ambient_intensity, 0.6f);
  EXPECT_TRUE(shown("LIGHTS/NIGHT_Light"));
  EXPECT_FALSE(shown("LIGHTS/DAY_Light"));
}

// The town's street lamps shine down on the road and their heads glow while the sky shows night
// or rain; the birds overhead fly by day only.
TEST_F(WeatherScenes, LampsGlowAtNightAndInRainBirdsFlyByDay) {
  struct Case {
    int weather;
    bool lamps, glow, rain_glow, birds;
  };
  for (const Case& c : {Case{1, false, false, false, true}, Case{2, true, false, true, true},
                        Case{4, true, true, false, false}}) {
    start({.scene = 1, .map = 0, .weather = c.weather});
    std::string at = "weather " + std::to_string(c.weather);
    auto* birds = w->engine().find_component<WEATHER_CONTROL>()->game_object().find_child("SKY/BIRDS");
    ASSERT_NE(birds, nullptr);
    EXPECT_EQ(birds->get_component<vk::ParticleSystem>()->enabled(), c.birds) << at;
    const auto lamps = w->engine().find_components<LIGHT_CONTROL>();
    EXPECT_EQ(lamps.size() > 20, c.lamps) << at << ": " << lamps.size() << " lamps lit";
    for (LIGHT_CONTROL* lamp : lamps) {
      vk::GameObject& o = lamp->game_object();
      ASSERT_LT(o.transform().forward().y, -0.99f) << o.path() << " shines along the road, not on it";
      EXPECT_EQ(o.find_child("GLOW")->get_component<vk::SpriteRenderer>()->enabled(), c.glow) << at;
      EXPECT_EQ(o.find_child("GLOW_RAIN")->get_component<vk::SpriteRenderer>()->enabled(), c.rain_glow) << at;
    }
  }
}

// Each lit street lamp hangs over its road: the middle of its pool, and a metre either side of it
// across the road, is road surface, not the verge.
TEST_F(WeatherScenes, StreetLampsLightTheLaneUnderThem) {
  for (int map : {0, 1, 2}) {
    start({.scene = 1, .map = map, .weather = 4});
    const auto lamps = w->engine().find_components<LIGHT_CONTROL>();
    EXPECT_GT(lamps.size(), 10u) << "map " << map;
    int off_road = 0;
    for (LIGHT_CONTROL* lamp : lamps) {
      const vk::Transform& light = lamp->transform();
      const vk::Vec3 across = lamp->game_object().parent()->transform().forward();  // post → road
      for (float side : {-1.0f, 0.0f, 1.0f}) {
        const vk::Vec3 from = light.position() + across * side;
        const vk::RaycastHit* ground = nullptr;
        auto hits = vk::Physics::raycast_all(from, light.forward(), 12, vk::Physics::kDefaultRaycastLayers,
                                             vk::QueryTriggers::Ignore);
        for (const vk::RaycastHit& h : hits)
          if (!h.rigidbody) {
            ground = &h;
            break;
          }
        const bool road = ground && ground->collider->material_name() == "ASPHALT";
        off_road += !road;
        EXPECT_TRUE(road) << lamp->game_object().path() << " at " << side << " m across: "
                          << (ground ? ground->game_object->path() : "nothing");
      }
    }
    EXPECT_EQ(off_road, 0) << "map " << map;
  }
}

TEST_F(WeatherScenes, TheDragScenesOwnSkyGivesWayToTheWeather) {
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    start({.scene = 5, .map = 1, .weather = 1, .seed = seed});
    EXPECT_TRUE(look().skybox.name == "DAY" || look().skybox.name == "day2") << look().skybox.name;
  }
}

}  // namespace
