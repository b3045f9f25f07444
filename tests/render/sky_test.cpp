// The sky's stock helpers: things that fade in and out with the sky's time and weather, and the
// sky's clock set from the device.
#include <gtest/gtest.h>

#include <ctime>

#include "Assets.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Sky.h"
#include "platform/render/SkyDeviceTime.h"
#include "platform/render/SkyFade.h"
#include "platform/render/SpriteRenderer.h"

namespace {

struct Sky : testing::Test {
  static vkt::RenderAssets assets_with_skies() {
    vkt::RenderAssets a;
    nlohmann::json c = vkt::render_catalogue();
    c["materials"]["NIGHT_SKY"] = {{"shader", "sky"}, {"night", true}};
    c["materials"]["RAIN_SKY"] = {{"shader", "sky"}, {"sky_weather", 2}};
    vkt::write_json(a.dir / "render.json", c);
    return a;
  }
  vkt::RenderAssets assets = assets_with_skies();
  vkt::TestWorld w{{.assets = assets.path()}};
  vk::Engine& e = w.engine();

  template <class T>
  T* faded(const char* name, vk::SkyTime when, int weather = 0) {
    vk::GameObject* o = e.create_object(name);
    T* t = o->add_component<T>();
    auto* f = o->add_component<vk::SkyFade>();
    f->when = when;
    f->weather = weather;
    return t;
  }
  void sky(const char* material) { vk::RenderSettings::get().skybox.name = material; }
};

TEST_F(Sky, ThingsFadeWithTheSkysTimeAndWeatherAndSwitchOffAtZero) {
  sky("DAY");
  auto* lamp = faded<vk::Light>("LAMP", vk::SkyTime::Night);
  lamp->intensity = 2;
  auto* birds = faded<vk::SpriteRenderer>("BIRDS", vk::SkyTime::Day);
  auto* rain = faded<vk::ParticleSystem>("RAIN", vk::SkyTime::Weather, 2);
  rain->emission_rate = 100;
  w.frames(1);
  // The scene starts in its time: no fading in at the first frame.
  EXPECT_FALSE(lamp->enabled());
  EXPECT_FLOAT_EQ(lamp->intensity, 0);
  EXPECT_TRUE(birds->enabled());
  EXPECT_FLOAT_EQ(birds->color.a, 1);
  EXPECT_FALSE(rain->enabled());

  sky("NIGHT_SKY");
  w.frames(30);  // half of the default second
  EXPECT_TRUE(lamp->enabled());
  EXPECT_NEAR(lamp->intensity, 1, 0.05f);
  EXPECT_NEAR(birds->color.a, 0.5f, 0.03f);
  EXPECT_TRUE(birds->enabled());
  w.frames(31);
  EXPECT_FLOAT_EQ(lamp->intensity, 2);
  EXPECT_FALSE(birds->enabled()) << "off at zero";

  sky("RAIN_SKY");
  w.frames(61);
  EXPECT_TRUE(rain->enabled());
  EXPECT_FLOAT_EQ(rain->emission_rate, 100);
  EXPECT_FALSE(lamp->enabled()) << "a rain sky is a day sky";
  EXPECT_TRUE(birds->enabled());
}

TEST_F(Sky, DeviceTimeSetsTheSkysClockWhichThenDecidesDayAndNight) {
  sky("NIGHT_SKY");
  EXPECT_TRUE(vk::sky_is_night()) << "no clock: the night sky shown";
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  e.create_object("CLOCK")->add_component<vk::SkyDeviceTime>();
  const vk::RenderSettings& look = vk::RenderSettings::get();
  EXPECT_EQ(look.sky_year, local.tm_year + 1900);
  EXPECT_EQ(look.sky_month, local.tm_mon + 1);
  EXPECT_EQ(look.sky_day, local.tm_mday);
  EXPECT_NEAR(look.sky_hour, local.tm_hour + local.tm_min / 60.0f, 2 / 60.0f);
  for (float hour : {0.0f, 5.9f, 20.0f, 23.5f}) {
    vk::RenderSettings::get().sky_hour = hour;
    EXPECT_TRUE(vk::sky_is_night()) << hour;
  }
  for (float hour : {6.0f, 12.0f, 19.9f}) {
    vk::RenderSettings::get().sky_hour = hour;
    EXPECT_FALSE(vk::sky_is_night()) << hour << ": the clock wins over the night sky";
  }
}

}  // namespace
