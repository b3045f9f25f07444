/*
 * Loads one scene file that uses many render components and checks that their fields arrive in the
 * live objects. scene() builds the JSON, RenderAssets writes it as scene 0, and the engine loads
 * it. The test then finds each object, by name or through the main camera, and compares its values
 * with those in the JSON. Catalogue names used in the scene, such as RAMP, PAINT and HILLS, must
 * resolve as well.
 */
#include <gtest/gtest.h>

#include "Assets.h"
#include "platform/render/Bloom.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MotionBlur.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Terrain.h"
#include "platform/render/Vignette.h"
#include "platform/render/Vintage.h"

namespace {

using nlohmann::json;

json scene() {
  // The "enabled" flag stands beside "fields", not inside it, since it belongs to the component as
  // a whole. Bloom and Vintage leave it out.
  json camera = {
      {"name", "Main Camera"},
      {"tag", "MainCamera"},
      {"components",
       {{{"type", "Camera"},
         {"fields",
          {{"fov", 55}, {"near", 0.1}, {"far", 220}, {"clear_flags", 1}, {"background", "#102030"}}}},
        {{"type", "Vignette"}, {"enabled", false}, {"fields", {{"intensity", 0.6}}}},
        {{"type", "Bloom"}, {"fields", {{"threshold", 0.9}}}},
        {{"type", "MotionBlur"}, {"enabled", false}},
        {{"type", "Vintage"}, {"fields", {{"sepia", 1}}}}}}};
  json sun = {{"name", "DAY_Light"},
              {"rotation", {50, 30, 0}},
              {"components",
               {{{"type", "Light"}, {"fields", {{"type", 0}, {"intensity", 1.2}, {"color", "#FFF4E0"}}}}}}};
  json car = {{"name", "CAR_OBJ"},
              {"position", {0, 0, 10}},
              {"components",
               {{{"type", "MeshRenderer"},
                 {"fields", {{"mesh", "RAMP"}, {"material", "PAINT"}, {"cast_shadows", false}}}}}}};
  json rain = {
      {"name", "RAIN_FX"},
      {"components",
       {{{"type", "ParticleSystem"},
         {"fields",
          {{"emission_rate", 400}, {"start_speed", 12}, {"start_size", 0.05}, {"play_on_awake", false}}}}}}};
  // The offset of 100 along x is there to show that height queries take world positions rather
  // than the terrain's own.
  json ground = {{"name", "Terrain"},
                 {"position", {100, 0, 0}},
                 {"components",
                  {{{"type", "Terrain"},
                    {"fields",
                     {{"terrain", "HILLS"},
                      {"pixel_error", 40},
                      {"draw_trees_and_foliage", false},
                      {"basemap_distance", 200}}}}}}};
  json flare = {{"name", "FLARE1"},
                {"components",
                 {{{"type", "SpriteRenderer"},
                   {"fields", {{"sprite", "FLARE"}, {"size", {0.4, 0.4}}, {"billboard", true}}}}}}};
  // json::array states outright that this is a list, instead of leaving the library to infer it
  // from the braces.
  return {{"objects", json::array({camera, sun, car, rain, ground, flare})}};
}

TEST(RenderSceneFile, FieldsComeFromTheFile) {
  vkt::RenderAssets assets(scene());
  vkt::TestWorld w({.assets = assets.path()});
  w.engine().load_scene_now(0);

  vk::Camera* cam = vk::Camera::main();
  // An ASSERT, because everything below dereferences the camera; a null one must end the test
  // here.
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->fov, 55);
  // 0.1 has no exact binary form, so the float comparison allows for rounding; whole numbers such
  // as 55 are compared exactly.
  EXPECT_FLOAT_EQ(cam->near_clip, 0.1f);
  EXPECT_EQ(cam->far_clip, 220);
  // The file holds the number 1 for this enum; likewise the light's type 0 becomes Directional
  // below.
  EXPECT_EQ(cam->clear_flags, vk::ClearFlags::SolidColor);
  vk::GameObject& eye = cam->game_object();
  EXPECT_FALSE(eye.get_component<vk::Vignette>()->enabled());
  EXPECT_FLOAT_EQ(eye.get_component<vk::Vignette>()->intensity, 0.6f);
  EXPECT_FLOAT_EQ(eye.get_component<vk::Bloom>()->threshold, 0.9f);
  EXPECT_FALSE(eye.get_component<vk::MotionBlur>()->enabled());
  EXPECT_EQ(eye.get_component<vk::Vintage>()->sepia, 1);

  auto* light = w.object("DAY_Light")->get_component<vk::Light>();
  EXPECT_EQ(light->type, vk::LightType::Directional);
  EXPECT_FLOAT_EQ(light->intensity, 1.2f);

  auto* body = w.object("CAR_OBJ")->get_component<vk::MeshRenderer>();
  EXPECT_EQ(body->shared_material()->name, "PAINT");
  ASSERT_NE(body->mesh_data(), nullptr);
  // Three vertices, as in the catalogue's RAMP, show that the mesh name was resolved and not
  // merely stored.
  EXPECT_EQ(body->mesh_data()->vertices.size(), 3u);
  EXPECT_FALSE(body->cast_shadows);

  auto* rain = w.object("RAIN_FX")->get_component<vk::ParticleSystem>();
  EXPECT_EQ(rain->emission_rate, 400);
  EXPECT_FALSE(rain->is_playing()) << "not set to play on awake";

  auto* terrain = w.object("Terrain")->get_component<vk::Terrain>();
  EXPECT_EQ(terrain->pixel_error, 40);
  EXPECT_FALSE(terrain->draw_trees_and_foliage);
  EXPECT_EQ(terrain->basemap_distance, 200);
  ASSERT_NE(terrain->height_field(), nullptr);
  // HILLS peaks at local (5, 5), so with the terrain at x = 100 the peak is at world x 105, z 5.
  // The query's y of 50 does not affect the result, which is 4.
  EXPECT_FLOAT_EQ(terrain->sample_height({105, 50, 5}), 4) << "the peak, in the terrain's own place";
  // The terrain's own corner, where the first sample is 0.
  EXPECT_FLOAT_EQ(terrain->sample_height({100, 0, 0}), 0);

  auto* flare = w.object("FLARE1")->get_component<vk::SpriteRenderer>();
  EXPECT_EQ(flare->sprite.name, "FLARE");
  EXPECT_TRUE(flare->billboard);

  // Visibility is worked out while a frame runs, so one is needed before asking. The ramp spans z
  // 10 to 11, well between the clip distances of 0.1 and 220.
  w.frames(1);
  EXPECT_TRUE(body->is_visible()) << "10 m ahead of the camera";
}

}  // namespace
