// Menu start-up, the first window, the every-frame steps and the mode launch, on the real scene.
#include "MenuFixture.h"
#include "events/TIMER.h"
#include "events/TIMER2.h"
#include "platform/input/Input.h"
#include "scene/GAME_MANAGER.h"
#include "velkor/ids.h"

using vkt::MenuTest;

TEST_F(MenuTest, FreshInstallShowsWelcomeRunsEveryMigrationAndNoTapPrompt) {
  // Start-up finds an empty profile, so each migration step has to run and leave its key at 1,
  // whether or not the player sees anything of it.
  start_menu();
  EXPECT_TRUE(shown("UI/WELCOME_WINDOW"));
  EXPECT_FALSE(shown("UI/MAIN_MENU_WIN"));
  EXPECT_FALSE(shown("UI/WELCOME_TAP"));
  EXPECT_FALSE(shown("UI/RATE_GAME_WIN"));
  for (const char* k :
       {"LAUNCH_FIRST_TIME", "PLAY_FIRST_RELEASE", "PLAY_FIRST_RELEASE3", "PLAY_FIRST_RELEASE4",
        "PLAY_FIRST_RELEASE5", "PLAY_FIRST_RELEASE6", "PLAY_FIRST_RELEASE7"})
    EXPECT_EQ(key(k), 1) << k;
  EXPECT_EQ(key("LANGUAGE"), 0);
  EXPECT_EQ(key("RALLY_RACE13"), 0);
  EXPECT_EQ(key("RALLY_RACE2"), 1);
  EXPECT_TRUE(menu().EFFECT->enabled()) << "backdrop behind the welcome window";
  // The screen size of the first launch is the base of the render scale: 85 - 10 = 75 %.
  EXPECT_EQ(MENU_MANAGER::RES_X, w.device().screen_size().width * 75 / 100);
  EXPECT_TRUE(w.device().never_sleep());
}

TEST_F(MenuTest, RateWindowWaitsForTheLaunchAfterTheFirstDriveThenTapPrompt) {
  returning_profile();
  w.engine().load_scene_now(scenes::kParking);
  w.frames(3);
  EXPECT_EQ(key("PLAY_FIRST_TIME"), 1) << "a driving scene was entered";
  w.engine().load_scene_now(0);
  w.frames(6);
  EXPECT_FALSE(shown("UI/RATE_GAME_WIN")) << "not on the return from the first drive";
  EXPECT_TRUE(shown("UI/WELCOME_TAP"));
  EXPECT_EQ(key("PLAY_FIRST_TIME"), 1);

  vk::reset_class_state();  // the next launch
  w.engine().load_scene_now(0);
  w.frames(6);
  EXPECT_TRUE(shown("UI/RATE_GAME_WIN"));
  EXPECT_FALSE(shown("UI/WELCOME_TAP"));
  EXPECT_FALSE(shown("UI/WELCOME_WINDOW"));
  EXPECT_EQ(key("PLAY_FIRST_TIME"), 2);

  w.engine().load_scene_now(0);
  w.frames(6);
  EXPECT_FALSE(shown("UI/RATE_GAME_WIN"));
  ASSERT_TRUE(shown("UI/WELCOME_TAP"));
  EXPECT_TRUE(shown("UI/WELCOME_TAP/WELCO_TEXT")) << "still fading in";
  EXPECT_FALSE(shown("UI/WELCOME_TAP/WELCO_TEXT2"));
  w.seconds(1.5);
  EXPECT_TRUE(shown("UI/WELCOME_TAP/WELCO_TEXT2")) << "the fade has ended";
  vk::Input::get().set_key(vk::Input::kMouseButton, true);
  w.frames(1);
  vk::Input::get().set_key(vk::Input::kMouseButton, false);
  w.frames(1);
  EXPECT_FALSE(shown("UI/WELCOME_TAP"));
  EXPECT_TRUE(shown("UI/MAIN_MENU_WIN"));
}

TEST_F(MenuTest, TapPromptAnswersATouchOnceTheFadeHasEnded) {
  returning_profile();
  // One full tap: the finger goes down and up in separate frames under the same touch id, 3.
  auto tap = [&] {
    vk::Input::get().touch_began(3, {640, 360});
    w.frames(1);
    vk::Input::get().touch_ended(3, {640, 360});
    w.frames(1);
  };
  // The prompt is already up here, so this tap lands in the first frames of the fade.
  tap();
  EXPECT_TRUE(shown("UI/WELCOME_TAP")) << "a touch during the fade-in is not an answer";
  w.seconds(1.5);
  ASSERT_TRUE(shown("UI/WELCOME_TAP/WELCO_TEXT2"));
  tap();
  EXPECT_FALSE(shown("UI/WELCOME_TAP"));
  EXPECT_TRUE(shown("UI/MAIN_MENU_WIN"));
}

// The text has at most two decimals and drops trailing zeros, while the stored value keeps its
// full precision. Counted in hundredths, 12.345 is 1234.5 and goes to the even 1234, and 12.355 is
// 1235.5 and goes to 1236. Plain rounding up would print 12.35% for the first. 100.4 is cut to 100
// both on screen and in the profile.
TEST_F(MenuTest, ProgressIsClampedAndPrintedRoundingHalvesToEven) {
  struct Case {
    float stored;
    const char* text;
    float after;
  };
  for (Case c : {Case{100.4f, "100%", 100.0f}, Case{12.345f, "12.34%", 12.345f},
                 Case{12.355f, "12.36%", 12.355f}, Case{12.5f, "12.5%", 12.5f}, Case{0, "0%", 0}}) {
    returning_profile();
    setf("PROGRESS", c.stored);
    // Start-up does the clamping and the printing, so each case needs its own load after the key
    // is written.
    w.engine().load_scene_now(0);
    w.frames(1);
    EXPECT_EQ(menu().PROGRESS_TEXT->text, c.text) << c.stored;
    EXPECT_FLOAT_EQ(fkey("PROGRESS"), c.after);
  }
}

TEST_F(MenuTest, BothEventNoticesAtOnceWithoutTapPrompt) {
  returning_profile();
  set("LEVEL12", 0);
  set("DRIFT12", 0);
  w.engine().load_scene_now(0);
  w.frames(2);
  EXPECT_TRUE(shown("UI/OPEN_DRIFT"));
  EXPECT_TRUE(shown("UI/OPEN_DRAG"));
  EXPECT_FALSE(shown("UI/WELCOME_TAP"));
  // active_self() reads the object's own flag, so it has to be switched off itself and not just
  // sit under a hidden window.
  EXPECT_FALSE(shown("UI/MAIN_MENU_WIN/ZAMOK_DRIFT") || obj("UI/MAIN_MENU_WIN/ZAMOK_DRIFT")->active_self());
  // These two keys record that the notices were shown, which is what keeps them away on the next
  // load.
  EXPECT_EQ(key("OPEN_DRIFT"), 1);
  EXPECT_EQ(key("OPEN_DRAG"), 1);
  // Shown once: the next start goes back to the tap prompt.
  w.engine().load_scene_now(0);
  w.frames(2);
  EXPECT_FALSE(shown("UI/OPEN_DRIFT"));
  EXPECT_TRUE(shown("UI/WELCOME_TAP"));
}

TEST_F(MenuTest, FreeRideAfterFogSetsWeatherAndClearsTunnelStart) {
  start_menu();
  press("CLOSE_WELCOME");
  set("AFTER_LOADING", 1);
  // AFTER_LOADING was set after start-up, so the 0 expected further down has to come from the
  // presses that follow.
  press("START_FREE_RIDE");
  EXPECT_TRUE(shown("UI/WEATHER_SETUP"));
  press("_SELECT_MAP3");
  press("FOG");
  // The same choice is held as two numbers: 3 in the static WEATHER and 2 in the stored WEATHERS
  // key. Changing one numbering without the other breaks this pair.
  EXPECT_EQ(MENU_MANAGER::WEATHER, 3);
  EXPECT_EQ(key("WEATHERS"), 2);
  // The blocks and border colours are read after a few frames, which gives the every-frame steps
  // time to follow the choice.
  w.frames(5);
  EXPECT_TRUE(obj("UI/WEATHER_SETUP/RAIN_BORDER/SNOW_BLOCK")->active_self()) << "snow on the winter map";
  EXPECT_FALSE(obj("UI/WEATHER_SETUP/RAIN_BORDER/RAIN_BLOCK")->active_self());
  EXPECT_EQ(menu().FOG_BORDER->color, (vk::Color{0, 1, 0, 0.8f}));
  press("_START_FREE_RIDE");
  EXPECT_EQ(MENU_MANAGER::WEATHER, 3);
  EXPECT_EQ(key("AFTER_LOADING"), 0);
  // The stored map counts from zero, so _SELECT_MAP3 leaves 2.
  EXPECT_EQ(key("MAP"), 2);
  EXPECT_TRUE(shown("UI/LOADING_"));
  // The launch queues the load, and the test stops there without entering the driving scene.
  EXPECT_TRUE(w.engine().scene_load_pending());
}

TEST_F(MenuTest, BackKeyOpensQuitOnlyFromMainMenu) {
  start_menu();  // welcome window up
  // The same key press is made twice in this test. Here the welcome window is up and it must have
  // no effect.
  vk::Input::get().press_back();
  w.frames(2);
  EXPECT_FALSE(shown("UI/QUIT_GAME_WIN"));
  press("CLOSE_WELCOME");
  vk::Input::get().press_back();
  w.frames(2);
  EXPECT_TRUE(shown("UI/QUIT_GAME_WIN"));
  press("QUIT_MENU_YES");
  // Quitting is a request held by the engine, so the test can read it and carry on.
  EXPECT_TRUE(w.engine().quit_requested());
}

TEST_F(MenuTest, SignInOnceWhenMainMenuShowsAndTimersCleared) {
  // The timers are static and outlive a scene, so they are filled with leftovers first to show
  // that start-up resets them.
  TIMER::sec = 50;
  TIMER::race_start = 1;
  TIMER2::sec = 40;
  start_menu();
  EXPECT_FALSE(MENU_MANAGER::GOOGLE_ENTER) << "the welcome window hides the main menu";
  EXPECT_EQ(TIMER::sec, 0);
  EXPECT_EQ(TIMER::race_start, 0);
  EXPECT_EQ(TIMER2::sec, 0);
  press("CLOSE_WELCOME");
  EXPECT_FALSE(w.games().is_signed_in()) << "not signed in yet: the welcome report is dropped";
  // Sign-in happens in the frames after the main menu appears, not inside the press that closes
  // the welcome window.
  w.frames(5);
  EXPECT_TRUE(MENU_MANAGER::GOOGLE_ENTER);
  EXPECT_TRUE(w.games().is_signed_in());
  EXPECT_TRUE(w.games().achievements().empty());
}

TEST_F(MenuTest, FreeDriftAndLoadingScreen) {
  start_menu();
  press("CLOSE_WELCOME");
  press("DRIFTING_MENU");
  press("DRIFTING_FREE_MODE");
  EXPECT_EQ(GAME_MANAGER::DRIFT_FREE, 1);
  EXPECT_EQ(MENU_MANAGER::loading___, 1);
}
