#include "SceneFixture.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderService.h"
#include "platform/services/GameServices.h"
#include "profile/Prefs.h"
#include "scene/BOOK.h"
#include "scene/DIRT_ZONE.h"
#include "scene/WATER_CONTROL.h"
#include "state/game.h"
#include "vehicle/RovakCarControllerV2.h"
#include "world/BANDIT_UI.h"
#include "world/POLICE_CONTROL.h"
#include "world/POLICE_UI.h"

namespace {

using vkt::SceneFixture;

class LoopTest : public SceneFixture {
 protected:
  // An event scene with its briefing closed, driving until its click has faded.
  void drive_event(int scene = 2) {
    // The first frames after the press let its click sound end, so a later count of playing clicks
    // sees new ones only.
    load(scene);
    ASSERT_TRUE(press("CLOSE_SMS"));
    w->frames(10);
  }
  // The free-ride world with the story off, so nothing covers the interface.
  void drive_free_ride() {
    prefs::set_int("STORY", 0);
    load(1);
    w->frames(1);
  }
  // Runs frames until the countdown has passed t, so it stops on the first frame beyond it. With
  // frames of 1/60 s, waiting for 0.98 ends at 0.997 at the latest, still short of 1. The
  // countdown must be running, or the loop does not end.
  void until_timer(float t) {
    while (GAME_MANAGER::start__race_timer <= t) w->frames(1);
  }
  // An achievement the service does not list counts as not unlocked.
  bool has_achievement(const Korsa::GameId& id) {
    for (const auto& a : w->games().achievements())
      if (a.id == id.value()) return a.unlocked;
    return false;
  }
};

TEST_F(LoopTest, ConditionBarStates) {
  drive_free_ride();
  vk::Image& bar = *gm().CAR_LEVEL_IMG;
  EXPECT_EQ(GAME_MANAGER::CAR_LEVEL_, 1) << "set up before the first frame";

  GAME_MANAGER::CAR_LEVEL_ = 0;  // wrecked
  w->frames(40);
  // A wrecked car does not stay at 0: the loop lifts the condition to 0.08, and the bar shows that
  // same value.
  EXPECT_FLOAT_EQ(GAME_MANAGER::CAR_LEVEL_, 0.08f);
  EXPECT_FLOAT_EQ(bar.fill_amount, 0.08f);
  EXPECT_EQ(bar.color, (vk::Color{1, 0, 0, 1}));
  EXPECT_TRUE(shown("UI/CAR_LEVEL/CAR_DANGER"));
  EXPECT_TRUE(shown("SMOKE/HARD_SMOKE"));
  EXPECT_FALSE(shown("SMOKE/LIGHT_SMOKE"));

  // Goes through 0.2 first, so that the heavy smoke is on when the condition rises to 0.3. Inside
  // the band from 0.25 to 0.5 it keeps its earlier state, so the result there depends on the way
  // in.
  GAME_MANAGER::CAR_LEVEL_ = 0.2f;
  w->frames(40);
  GAME_MANAGER::CAR_LEVEL_ = 0.3f;  // repaired a little
  w->frames(40);
  EXPECT_EQ(bar.color, (vk::Color{1, 1, 0, 1}));
  EXPECT_FALSE(shown("UI/CAR_LEVEL/CAR_DANGER"));
  EXPECT_TRUE(shown("SMOKE/LIGHT_SMOKE"));
  EXPECT_TRUE(shown("SMOKE/HARD_SMOKE")) << "between 0.25 and 0.5 the heavy smoke keeps its state";

  GAME_MANAGER::CAR_LEVEL_ = 0.7f;
  w->frames(40);
  EXPECT_EQ(bar.color, vk::Color::white());
  EXPECT_FALSE(shown("SMOKE/LIGHT_SMOKE"));
  EXPECT_FALSE(shown("SMOKE/HARD_SMOKE"));
}

TEST_F(LoopTest, WheelDirtShowsAndWashesOff) {
  drive_event(3);
  auto wheel = vk::RenderService::get().material("WHEEL");
  auto grazz = vk::RenderService::get().material("GRAZZ");
  GAME_MANAGER::grazz_alpha = 1;
  // Dirt is handled on every 35th frame, so this runs exactly one step. It takes off 0.5 x 1/60 =
  // 0.0083, leaving 0.9917.
  w->frames(35);
  EXPECT_EQ(wheel->main_texture.name, "DIRT_WHEEL");
  EXPECT_FLOAT_EQ(grazz->color.a, 1);
  EXPECT_NEAR(GAME_MANAGER::grazz_alpha, 1 - 0.5f / 60, 1e-5f) << "one frame time off per 35th frame";
  RovakCarControllerV2::IN_WATER = 1;  // water washes it off twenty times faster
  // One step in water takes off 20 x 0.5 / 60 = 0.167, more than the 0.15 left, so the value must
  // stop at 0 and not go negative.
  GAME_MANAGER::grazz_alpha = 0.15f;
  w->frames(35);
  EXPECT_EQ(GAME_MANAGER::grazz_alpha, 0);
  EXPECT_EQ(wheel->main_texture.name, "NORM_WHEEL");
  EXPECT_EQ(grazz->color.a, 0);
}

TEST_F(LoopTest, GrassAndMudSprayGrowInDirtAndAreCapped) {
  drive_event(3);  // event scenes count as the first map, where the spray shows
  auto mud = vk::RenderService::get().material("GRAZZ3");
  DIRT_ZONE::GRAZZ = true;
  RovakCarControllerV2::my_speed = 30;
  // Two seconds of driving in dirt are enough to bring the third value to its cap of 1.5, while
  // the second has a cap of 2.
  w->frames(120);
  EXPECT_FLOAT_EQ(GAME_MANAGER::grazz_alpha3, 1.5f);
  EXPECT_GT(GAME_MANAGER::grazz_alpha2, 0.5f);
  EXPECT_LE(GAME_MANAGER::grazz_alpha2, 2);
  EXPECT_GT(mud->color.a, 1);
  DIRT_ZONE::GRAZZ = false;
  RovakCarControllerV2::IN_WATER = 1;
  // Twenty seconds in water let both values run down, and they must stop exactly at 0.
  w->frames(1200);
  EXPECT_EQ(GAME_MANAGER::grazz_alpha2, 0);
  EXPECT_EQ(GAME_MANAGER::grazz_alpha3, 0);
  EXPECT_EQ(mud->color.a, 0);
}

TEST_F(LoopTest, BanditAndPoliceMetersFullInOneFrameFailOnlyOnce) {
  drive_free_ride();
  POLICE_CONTROL::WANTED = 1;
  POLICE_CONTROL::wanted_timer = 20;
  // Both meters are full before the same frame. The bandit check runs first and leaves a pending
  // failure, so the police check is skipped and its meter stays at 1 while the bandit meter is
  // emptied.
  BANDIT_UI::fill = 1;
  POLICE_UI::fill = 1;
  w->frames(1);
  EXPECT_TRUE(shown("BANDIT_FALIED"));
  EXPECT_FALSE(shown("FALIED")) << "the police check waits for no pending failure";
  EXPECT_EQ(GAME_MANAGER::PARKOVKA_FALIED, 1);
  EXPECT_EQ(BANDIT_UI::fill, 0);
  EXPECT_EQ(POLICE_UI::fill, 1);
  EXPECT_EQ(POLICE_CONTROL::WANTED, 0);
  EXPECT_EQ(POLICE_CONTROL::wanted_timer, 0);
  EXPECT_EQ(playing("PHONE_SMS"), 1);
  EXPECT_TRUE(vignette());
  EXPECT_FALSE(shown("UI"));
  // The police meter is still full during these frames, so this also shows that the second failure
  // does not follow later.
  w->frames(5);
  EXPECT_FALSE(shown("FALIED"));
  EXPECT_FALSE(shown("UI")) << "a pending failure keeps the interface away";
}

TEST_F(LoopTest, CaughtByThePoliceAndDrowned) {
  w->games().sign_in();
  drive_free_ride();
  POLICE_UI::fill = 1;
  w->frames(1);
  EXPECT_TRUE(shown("FALIED"));
  EXPECT_EQ(POLICE_UI::fill, 0);
  EXPECT_TRUE(has_achievement(Korsa::game::achievement_troublemaker));

  // The police failure is still pending here, which is why the water has no effect and gives no
  // achievement.
  WATER_CONTROL::WATER_FALIED = 1;
  w->frames(1);
  EXPECT_FALSE(shown("FALIED2")) << "no drowning on top of a pending failure";
  EXPECT_FALSE(has_achievement(Korsa::game::achievement_sailor));

  // Only a world without a pending failure lets the drowning through. The sign-in is repeated
  // because the services are new as well.
  restart();
  w->games().sign_in();
  drive_free_ride();
  WATER_CONTROL::WATER_FALIED = 1;
  w->frames(1);
  EXPECT_TRUE(shown("FALIED2"));
  EXPECT_EQ(GAME_MANAGER::PARKOVKA_FALIED, 1);
  EXPECT_TRUE(has_achievement(Korsa::game::achievement_sailor));
}

TEST_F(LoopTest, StartLampsAtOneTwoAndThreeSecondsAfterTheBriefing) {
  load(2);
  w->frames(30);
  EXPECT_EQ(GAME_MANAGER::start__race_timer, 0) << "the countdown waits for the briefing";
  ASSERT_TRUE(press("CLOSE_SMS"));
  // Stops just before the first lamp, then just after it, to pin the moment down to a few frames.
  until_timer(0.98f);
  EXPECT_FALSE(shown("START_LIGHTS/START_1"));
  until_timer(1);
  EXPECT_TRUE(shown("START_LIGHTS/START_1"));
  EXPECT_FALSE(shown("START_LIGHTS/START_2"));
  EXPECT_EQ(playing("START_SND"), 1);
  until_timer(2);
  EXPECT_TRUE(shown("START_LIGHTS/START_2"));
  EXPECT_FALSE(shown("START_LIGHTS/START_3"));
  until_timer(3);
  EXPECT_TRUE(shown("START_LIGHTS/START_3"));
  EXPECT_EQ(playing("START_SND2"), 1);
  // The scene names its clock display through GAME_MANAGER's TIME_.
  vk::GameObject* clock = w->engine().find_component<GAME_MANAGER>()->TIME_.get();
  ASSERT_NE(clock, nullptr);
  // At three seconds the last lamp is lit but the clock is still hidden. It appears by 3.5 s, when
  // the lamps are off.
  EXPECT_FALSE(clock->active_self());
  until_timer(3.5f);
  for (const char* lamp : {"START_1", "START_2", "START_3"})
    EXPECT_FALSE(shown(std::string("START_LIGHTS/") + lamp)) << lamp;
  EXPECT_TRUE(clock->active_self()) << "parking shows its clock after the countdown";
}

TEST_F(LoopTest, AFrameThatJumpsPastTheThirdLampSkipsIt) {
  drive_event(3);
  until_timer(2);
  // The second argument is the length of the frame. The timer goes from about 2.0 to about 3.1 in
  // one step, so no frame falls in the short span after 3 s in which the third lamp is lit and its
  // sound played.
  w->frames(1, 1.1f);  // from just past 2 s to past 3.05 s
  EXPECT_GT(GAME_MANAGER::start__race_timer, 3.05f);
  EXPECT_FALSE(shown("START_LIGHTS/START_3"));
  EXPECT_EQ(playing("START_SND2"), 0);
  // The second lamp stays lit after the jump and goes out with the general switch-off by 3.5 s.
  EXPECT_TRUE(shown("START_LIGHTS/START_2"));
  until_timer(3.5f);
  EXPECT_FALSE(shown("START_LIGHTS/START_2"));
  EXPECT_FALSE(shown("UI/TIME_")) << "only parking and drag show the clock";
}

TEST_F(LoopTest, BackKeyDuringTheBriefingDoesNothing) {
  load(2);
  w->frames(1);
  back_key();
  EXPECT_FALSE(shown("MENU_PHONE"));
  EXPECT_TRUE(shown("PHONE"));
  EXPECT_EQ(vk::Time::time_scale(), 1);
}

TEST_F(LoopTest, BackKeyOpensThePhoneOnItsMainPage) {
  drive_event();
  back_key();
  EXPECT_TRUE(shown("MENU_PHONE"));
  EXPECT_TRUE(shown("MENU_PHONE/SCREEN/phone_mainmenu"));
  EXPECT_EQ(vk::Time::time_scale(), 0);
  EXPECT_TRUE(vignette());
  EXPECT_EQ(playing("CLICK"), 1);
  // The interface and the sound are read one frame after the phone opens, as the frame loop is
  // what keeps them off.
  w->frames(1);
  EXPECT_FALSE(shown("UI"));
  EXPECT_FALSE(vk::Camera::main()->get_component<vk::AudioListener>()->enabled());
  EXPECT_EQ(vk::AudioListener::volume, 0);
  back_key();
  EXPECT_TRUE(shown("MENU_PHONE")) << "the back key never closes the phone";
}

TEST_F(LoopTest, BackKeyInPhotoModeReturnsToThePhoneInTheSameFrame) {
  drive_event();
  ASSERT_TRUE(press("PAUSE"));
  ASSERT_TRUE(press("FOTO_MODE"));
  w->frames(2);
  EXPECT_EQ(GAME_MANAGER::FOTO_modes, 1);
  // Photo mode slows the clock to a fortieth and does not stop it, so the return to the phone must
  // bring it down to 0.
  EXPECT_FLOAT_EQ(vk::Time::time_scale(), 0.025f);
  // The tap takes a single frame, and everything below must already hold after it, including the
  // lights photo mode had hidden.
  back_key();
  EXPECT_EQ(GAME_MANAGER::FOTO_modes, 0);
  EXPECT_TRUE(shown("MENU_PHONE"));
  EXPECT_TRUE(shown("MENU_PHONE/SCREEN/phone_mainmenu"));
  EXPECT_FALSE(shown("FOTO_BACk"));
  EXPECT_TRUE(shown("blight1"));
  EXPECT_EQ(vk::Time::time_scale(), 0);
  EXPECT_FALSE(shown("UI"));
}

TEST_F(LoopTest, ABookPausesTheWorldUntilItIsClosed) {
  drive_event();
  // The pickup value is a small protocol: 1 asks for the book to open, the loop answers with 2
  // while it is open, -1 reports it closed, and the loop returns it to 0.
  BOOK::BOOK_PICKUP = 1;
  w->frames(1);
  EXPECT_EQ(BOOK::BOOK_PICKUP, 2);
  EXPECT_EQ(vk::Time::time_scale(), 0);
  EXPECT_FALSE(shown("UI"));
  EXPECT_TRUE(vignette());
  back_key();
  EXPECT_FALSE(shown("MENU_PHONE")) << "no phone over an open book";
  // Calls the handler directly, since the pause button is hidden with the rest of the interface
  // and could not be pressed.
  gm().PAUSE();
  EXPECT_FALSE(shown("MENU_PHONE"));

  // Changed while the book is open, so the last check shows that closing it reads the volume from
  // the profile again.
  prefs::set_float("MASTER_VOLUME", 0.7f);
  BOOK::BOOK_PICKUP = -1;  // closed
  w->frames(1);
  EXPECT_EQ(BOOK::BOOK_PICKUP, 0);
  EXPECT_EQ(vk::Time::time_scale(), 1);
  EXPECT_FALSE(vignette());
  EXPECT_TRUE(shown("UI"));
  EXPECT_FLOAT_EQ(vk::AudioListener::volume, 0.7f);
}

TEST_F(LoopTest, PauseButtonGuards) {
  load(2);
  w->frames(1);
  gm().PAUSE();
  EXPECT_FALSE(shown("MENU_PHONE")) << "not over the briefing";

  ASSERT_TRUE(press("CLOSE_SMS"));
  w->frames(1);
  // Just short of full, so that no failure starts. The button can still be pressed, and it is the
  // handler that refuses.
  POLICE_UI::fill = 0.995f;
  EXPECT_TRUE(press("PAUSE"));
  EXPECT_FALSE(shown("MENU_PHONE")) << "not while the police are about to catch the car";
  back_key();
  EXPECT_FALSE(shown("MENU_PHONE"));
  POLICE_UI::fill = 0;
  EXPECT_TRUE(press("PAUSE"));
  EXPECT_TRUE(shown("MENU_PHONE"));
}

TEST_F(LoopTest, PuzzleScreenHoldsTheClockAndHidesTheInterface) {
  drive_event(3);
  // No handler is called for the puzzle. The loop looks at its screen on each frame, so showing or
  // hiding the object is enough to stop or restart the clock.
  w->object("PUZZLE")->set_active(true);
  w->frames(1);
  EXPECT_FALSE(shown("UI"));
  EXPECT_EQ(vk::Time::time_scale(), 0);
  w->object("PUZZLE")->set_active(false);
  w->frames(1);
  EXPECT_TRUE(shown("UI"));
  EXPECT_EQ(vk::Time::time_scale(), 1);
}

}  // namespace
