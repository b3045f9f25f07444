// What the lights do to the picture: the car's real headlights light the road ahead at night,
// and the car's body shadows the ground under the sun as far as the quality level allows.
#include <fstream>
#include <nlohmann/json.hpp>

#include "GlFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/InstancedRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/Quality.h"
#include "platform/render/RenderService.h"
#include "platform/render/RenderSettings.h"
#include "state/LOCATION_MANAGER_state.h"
#include "state/MENU_MANAGER_state.h"

namespace vkt {
namespace {

using nlohmann::json;

const json* find_named(const json& o, const std::string& name) {
  if (o.value("name", "") == name) return &o;
  if (o.contains("children"))
    for (const json& c : o["children"])
      if (const json* f = find_named(c, name)) return f;
  return nullptr;
}

json camera(json position, json rotation) {
  return {{"name", "Cam"},
          {"tag", "MainCamera"},
          {"position", position},
          {"rotation", rotation},
          {"components",
           {{{"type", "Camera"}, {"fields", {{"clear_flags", 1}, {"background", {0, 0, 0, 1}}, {"far", 300}}}}}}};
}

json ground() {
  return {{"name", "Ground"},
          {"scale", {400, 1, 400}},
          {"components", {{{"type", "MeshRenderer"}, {"fields", {{"mesh", "plane"}, {"material", "DISKI"}}}}}}};
}

int brightness(const Pixel& p) { return p.r + p.g + p.b; }

class Lighting : public GlFixture {
 protected:
  Pixel ground_at(vk::Vec3 world) {
    vk::Vec3 s = vk::Camera::main()->world_to_screen_point(world);
    return last_.at(int(s.x), int(s.y));
  }
  Frame last_;
};

TEST_F(Lighting, HeadlightsLightTheRoadAheadAtNight) {
  // The player car's own headlamps, as its prefab places them.
  json car = json::parse(std::ifstream(asset_dir() / "prefabs" / "PLAYER_CAR.json"));
  json lamps = json::array();
  for (const char* name : {"HEAD_L", "HEAD_R"}) {
    json lamp = *find_named(car, name);
    lamp["components"][0]["enabled"] = true;
    lamps.push_back(lamp);
  }
  json lights = {{"name", "LIGHTS"}};
  lights["children"] = lamps;
  // On near-white snow the pool must not burn out: few pixels at full white, and it still fades
  // with distance.
  struct Ground {
    const char* what;
    vk::Color albedo;
  } grounds[] = {{"asphalt", {0.4f, 0.4f, 0.4f, 1}}, {"snow", {0.94f, 0.96f, 0.98f, 1}}};
  for (const Ground& g : grounds) {
    load({{"objects", {camera({0, 3, -4}, {20, 0, 0}), ground(), lights}}});
    vk::RenderSettings::get().ambient_intensity = 0.15f;
    vk::RenderService::get().material("DISKI")->color = g.albedo;
    last_ = frame();
    int beam = brightness(ground_at({0, 0, 10})), beside = brightness(ground_at({9, 0, 10}));
    EXPECT_GT(beam, beside + 60) << g.what << ": beam " << beam << " beside " << beside;
    EXPECT_GT(brightness(ground_at({0, 0, 25})), beside) << g.what << ": the beam reaches 25 m";
    int pixels = 0, white = 0;
    for (float z = 1; z <= 14; z += 0.25f)
      for (float x = -2; x <= 2; x += 0.25f) {
        Pixel p = ground_at({x, 0, z});
        pixels += 1;
        white += std::max({p.r, p.g, p.b}) >= 254;
      }
    EXPECT_LT(white, pixels / 50) << g.what << ": " << white << " of " << pixels << " beam pixels burnt out";
    EXPECT_GT(brightness(ground_at({0, 0, 4})), brightness(ground_at({0, 0, 14})) + 15) << g.what << ": it fades";
  }

  for (const char* name : {"LIGHTS/HEAD_L", "LIGHTS/HEAD_R"})
    world().object(name)->get_component<vk::Light>()->set_enabled(false);
  last_ = frame();
  EXPECT_NEAR(brightness(ground_at({0, 0, 10})), brightness(ground_at({9, 0, 10})), 3) << "off: no beam";
}

TEST_F(Lighting, TheCarShadowsTheGroundUnderTheSun) {
  json sun = {{"name", "Sun"},
              {"rotation", {35, 90, 0}},
              {"components", {{{"type", "Light"}, {"fields", {{"type", 0}, {"shadows", true}}}}}}};
  json car = {{"prefab", "VELKOR_BODY"}, {"name", "CAR"}};
  struct Case {
    int quality;
    bool shadowed;
  } cases[] = {{2, true}, {1, true}, {0, false}};
  int open_ground[3] = {};
  for (const Case& c : cases) {
    load({{"objects", {camera({0, 22, 0}, {90, 0, 0}), ground(), sun, car}}});
    vk::Quality::get().set_level(c.quality);
    last_ = frame();
    // Where the light through the roof's middle would meet the ground.
    vk::Vec3 to_sun = -world().object("Sun")->transform().forward();
    vk::Vec3 roof{0, 1.1f, 0};
    vk::Vec3 shade = roof - to_sun * (roof.y / to_sun.y);
    vk::Vec3 open = {-shade.x * 3, 0, 4};
    int under = brightness(ground_at(shade)), lit = brightness(ground_at(open));
    open_ground[c.quality] = lit;
    if (c.shadowed)
      EXPECT_LT(under, lit - 40) << "quality " << c.quality << ": under " << under << " open " << lit;
    else
      EXPECT_NEAR(under, lit, 3) << "quality 0 draws no shadows";
  }
  // Open ground is as bright with shadows as without: no shadow speckle on lit faces.
  EXPECT_NEAR(open_ground[2], open_ground[0], 3);
  EXPECT_NEAR(open_ground[1], open_ground[0], 3);
}


// A caster outside the view still shadows the ground the view sees; one whose shadow falls
// outside the view, or too small to show in the shadow picture, is not drawn into it.
TEST_F(Lighting, ShadowsFromOutsideTheViewShowAndCastersThatCannotShowAreLeftOut) {
  auto box = [](const char* name, vk::Vec3 at, vk::Vec3 size) {
    return json{{"name", name},
                {"position", {at.x, at.y, at.z}},
                {"scale", {size.x, size.y, size.z}},
                {"components", {{{"type", "MeshRenderer"}, {"fields", {{"mesh", "box"}, {"material", "DISKI"}}}}}}};
  };
  auto sun = [](float yaw) {
    return json{{"name", "Sun"},
                {"rotation", {45, yaw, 0}},
                {"components", {{{"type", "Light"}, {"fields", {{"type", 0}, {"shadows", true}}}}}}};
  };
  // A roof 15 m up and 12 m behind the camera: a sun from behind throws its shadow 15 m ahead of it.
  json roof = box("ROOF", {0, 15, -12}, {4, 0.5f, 4});
  load({{"objects", {camera({0, 3, 0}, {20, 0, 0}), ground(), roof, sun(0)}}});
  last_ = frame();
  const int calls = renderer().draw_calls();
  EXPECT_LT(brightness(ground_at({0, 0, 4})), brightness(ground_at({5, 0, 4})) - 40) << "the roof's shadow";

  struct Case {
    const char* what;
    json objects;
    int calls;
  } cases[] = {
      {"a sun ahead throws the roof's shadow behind the camera", {camera({0, 3, 0}, {20, 0, 0}), ground(), roof, sun(180)},
       calls - 1},
      {"a speck in view draws, but not into the shadow picture",
       {camera({0, 3, 0}, {20, 0, 0}), ground(), roof, sun(0), box("SPECK", {1, 0.1f, 6}, {0.2f, 0.2f, 0.2f})},
       calls + 1},
  };
  for (const Case& c : cases) {
    load({{"objects", c.objects}});
    frame();
    EXPECT_EQ(renderer().draw_calls(), c.calls) << c.what;
  }
}

// Scattered copies draw together: three cost the draw calls of one, and each stands where placed.
TEST_F(Lighting, InstancedCopiesDrawInOneCallEachAtItsPlace) {
  json sun = {{"name", "Sun"}, {"rotation", {50, 20, 0}}, {"components", {{{"type", "Light"}, {"fields", {{"type", 0}}}}}}};
  json copies = {{"name", "COPIES"},
                 {"components", {{{"type", "InstancedRenderer"}, {"fields", {{"mesh", "box"}, {"material", "DISKI"}}}}}}};
  const vk::Vec3 places[] = {{-3, 0, 10}, {0, 0, 10}, {3, 0, 10}};
  int calls[2] = {};
  for (int n : {1, 3}) {
    load({{"objects", {camera({0, 0, 0}, {0, 0, 0}), sun, copies}}});
    std::vector<vk::Mat4> placed;
    for (int i = 0; i < n; ++i) placed.push_back(vk::Mat4::trs(places[i], vk::Quat::identity(), vk::Vec3::one()));
    world().object("COPIES")->get_component<vk::InstancedRenderer>()->set_instances(placed);
    last_ = frame();
    calls[n == 3] = renderer().draw_calls();
  }
  EXPECT_EQ(calls[0], calls[1]);
  for (vk::Vec3 p : places) EXPECT_GT(brightness(ground_at(p)), 60) << p.x;
  EXPECT_EQ(brightness(ground_at({6, 0, 10})), 0) << "nothing between the copies";
}

}  // namespace
}  // namespace vkt

namespace vkt {
namespace {

// The free-ride scene in a weather, its effect object shown or hidden, after half a second of falling.
class WeatherPicture : public Lighting {
 protected:
  Frame with(int weather, const char* effect, bool shown) {
    world_.reset();
    renderer_.reset();
    MENU_MANAGER_state::WEATHER = weather;
    LOCATION_MANAGER_state::CURRENT_MAP = 0;
    world().engine().load_scene_now(1);
    auto* rig = world().object("WEATHER_RIG/WEATHER/SKY");
    Frame f;
    for (int i = 0; i < 40; ++i) {
      rig->find_child(effect)->set_active(shown);
      f = frame();
    }
    return f;
  }
  static int changed(const Frame& a, const Frame& b) {
    int n = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4)
      n += std::abs(a.rgba[i] - b.rgba[i]) + std::abs(a.rgba[i + 1] - b.rgba[i + 1]) > 24;
    return n;
  }
};

TEST_F(WeatherPicture, RainAndFogChangeThePictureMeasurably) {
  const int pixels = 1280 * 720;
  Frame dry = with(2, "RAIN_FX", false), again = with(2, "RAIN_FX", false), rain = with(2, "RAIN_FX", true);
  EXPECT_LT(changed(dry, again), pixels / 4000) << "the control: the same frame twice";
  EXPECT_GT(changed(dry, rain), pixels / 1500) << "rain drops";
  Frame clear = with(3, "FOG_TUMAN", false), mist = with(3, "FOG_TUMAN", true);
  EXPECT_GT(changed(clear, mist), pixels / 400) << "the dense fog's mist";
}

}  // namespace
}  // namespace vkt
