/*
 * Tests the full-screen fade, first on a fader built by hand and then on the one in the prefab.
 * Activation applies the frame pacing and the start values, and the frames after it move the
 * balance and the overlay's alpha.
 */
#include "SceneFixture.h"
#include "platform/render/Quality.h"
#include "profile/Prefs.h"
#include "scene/ScreenFader.h"

namespace {

using vkt::SceneFixture;

class FaderTest : public SceneFixture {
 protected:
  // Builds the fader while its object is inactive, so that the settings are in place when
  // activation starts the component. Switching the object on first would start it with default
  // values.
  ScreenFader& fader(float in_delay, float speed, float out_delay) {
    vk::GameObject* o = w->engine().create_object("Fader");
    o->set_active(false);
    auto* f = o->add_component<ScreenFader>();
    f->fadeState = FadeState::Out;
    f->fromInDelay = in_delay;
    f->fadeSpeed = speed;
    f->fromOutDelay = out_delay;
    o->set_active(true);
    return *f;
  }
};

TEST_F(FaderTest, FadesInFromBlackAndSwitchesItselfOff) {
  ScreenFader& f = fader(1, 1, 0);
  EXPECT_FLOAT_EQ(f.fadeSpeed, 1.5f);
  // The balance starts at 1 plus the fade-in delay, here 1 + 1 = 2. At speed 1.5 it passes 1, the
  // last black value, after 1 / 1.5 = 0.67 s and reaches 0 after 2 / 1.5 = 1.33 s.
  EXPECT_FLOAT_EQ(f.fadeBalance, 2);
  EXPECT_EQ(f.colorTexture.name, "FADER_BLACK");
  double black_until = -1, clear_at = -1;
  // Starts at -1 so that the frame which reaches the clear end counts as 0 and the one after it as
  // 1.
  int frames_after_clear = -1;
  for (int i = 0; i < 200 && f.enabled(); ++i) {
    w->frames(1);
    const double t = vk::Time::time();
    if (f.overlay_color().a >= 1) black_until = t;
    if (clear_at < 0 && f.overlay_color().a <= 0) clear_at = t;
    if (f.fadeState == FadeState::OutEnd) ++frames_after_clear;
  }
  EXPECT_NEAR(black_until, 0.67, 0.05);
  EXPECT_NEAR(clear_at, 1.33, 0.05);
  EXPECT_FALSE(f.enabled());
  EXPECT_EQ(frames_after_clear, 1) << "off one frame after reaching the clear end";
  EXPECT_EQ(f.fadeBalance, 0);
}

TEST_F(FaderTest, AStoppedClockHoldsTheFade) {
  ScreenFader& f = fader(0, 1, 0);
  w->frames(10);
  const float balance = f.fadeBalance;
  w->frames(10, 0);
  EXPECT_EQ(f.fadeBalance, balance);
  EXPECT_TRUE(f.enabled());
}

TEST_F(FaderTest, FadesOutToBlackAndHolds) {
  ScreenFader& f = fader(0.5f, 2, 0);
  // Set after activation, which has already started a fade from black.
  f.fadeBalance = 0;
  f.fadeState = FadeState::In;
  w->frames(60);
  EXPECT_EQ(f.fadeState, FadeState::InEnd);
  // Full black is held at 1 plus the delay, 1 + 0.5, while the alpha stays at 1.
  EXPECT_FLOAT_EQ(f.fadeBalance, 1.5f);
  EXPECT_FLOAT_EQ(f.overlay_color().a, 1);
  EXPECT_TRUE(f.enabled());
}

TEST_F(FaderTest, FramePacingFromTheProfile) {
  const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 7}};  // FPS, vsync after (7: as it was)
  for (const auto& [fps, vsync] : cases) {
    restart();
    prefs::set_int("FPS", fps);
    // A marker neither setting writes, so an FPS of 2 shows that vsync is left alone. It must be
    // set before the fader is activated.
    vk::Quality::get().vsync = 7;
    fader(0, 1, 0);
    EXPECT_EQ(vk::Quality::get().vsync, vsync) << "FPS " << fps;
  }
}

TEST_F(FaderTest, EveryDrivingSceneOpensFromBlack) {
  load(2);
  auto* f = ui("FADER")->get_component<ScreenFader>();
  w->frames(1);
  EXPECT_FLOAT_EQ(f->overlay_color().a, 1);
  w->seconds(3);
  EXPECT_FALSE(f->enabled());
  EXPECT_FLOAT_EQ(f->overlay_color().a, 0);
}

}  // namespace
