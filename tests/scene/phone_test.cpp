#include <map>
#include <vector>

#include "SceneFixture.h"
#include "events/TIMER.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/services/GameServices.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiService.h"
#include "state/game.h"
#include "vehicle/look.h"

namespace {

using vkt::SceneFixture;

// What the phone looks like: the one page shown, "closed", or "photo" (closed, photo mode on).
enum class Phone { Closed, Main, Restart, Menu, Quit, Photo };

// The names stand in the order of the enum, which indexes them. A new state needs its name at the
// same place.
const char* name(Phone p) {
  static const char* names[] = {"closed", "main", "restart", "menu", "quit", "photo"};
  return names[static_cast<int>(p)];
}

// Adds event recording and phone helpers to the scene fixture. The recording goes on across
// restart(), so events of an earlier world stay in the list until a test clears it.
class PhoneTest : public SceneFixture {
 protected:
  void SetUp() override {
    vk::log::set_events_enabled(true);
    vk::log::set_event_sink([this](std::string_view line) { events.emplace_back(line); });
  }
  void TearDown() override {
    // The sink holds a pointer to this fixture and must be gone before the fixture is destroyed.
    vk::log::set_event_sink({});
    vk::log::set_events_enabled(false);
  }

  // A parking run with the briefing closed.
  void drive() {
    load(2);
    ASSERT_TRUE(press("CLOSE_SMS"));
    w->frames(2);
  }

  // The phone's state; fails the test when more than one page is shown.
  Phone state() {
    const std::pair<const char*, Phone> pages[] = {{"phone_mainmenu", Phone::Main},
                                                   {"phone_restart", Phone::Restart},
                                                   {"phone_menu", Phone::Menu},
                                                   {"phone_quit", Phone::Quit}};
    // With the phone hidden, only the photo flag tells photo mode from ordinary driving.
    if (!shown("MENU_PHONE")) return GAME_MANAGER::FOTO_modes == 1 ? Phone::Photo : Phone::Closed;
    std::vector<Phone> open;
    for (const auto& [page, p] : pages)
      if (shown(std::string("MENU_PHONE/SCREEN/") + page)) open.push_back(p);
    EXPECT_EQ(open.size(), 1u) << "exactly one page of an open phone is shown";
    return open.empty() ? Phone::Closed : open.front();
  }

  // Brings a fresh phone into a state through its buttons.
  void reach(Phone p) {
    // Needs a closed phone and a visible pause button. The main page is where the phone opens, so
    // it has no entry in the map and takes no second press.
    ASSERT_TRUE(press("PAUSE"));
    const std::map<Phone, const char*> via = {{Phone::Restart, "RESTART_PHONE"},
                                              {Phone::Menu, "MAINMENU_PHONE"},
                                              {Phone::Quit, "QUIT_PHONE"},
                                              {Phone::Photo, "FOTO_MODE"}};
    if (auto it = via.find(p); it != via.end()) {
      ASSERT_TRUE(press(it->second));
    }
    ASSERT_EQ(state(), p);
  }

  // Counts whole lines only, so "scene 3" does not match a longer line that contains it.
  int count(std::string_view line) const {
    return static_cast<int>(std::count(events.begin(), events.end(), line));
  }

  std::vector<std::string> events;
};

TEST_F(PhoneTest, EveryButtonOfEveryPageLeavesOnePageAndTheRightClock) {
  struct Case {
    Phone from;
    const char* handler;
    Phone to;
    float time_scale;
    int leaves_for;  // scene requested, -1 none, -2 quit
  };
  // The clock is 0 on all pages, 0.025 in photo mode and 1 once the phone is closed. A confirmed
  // restart or exit also puts it back to 1 at once, before the scene changes.
  const Case cases[] = {
      {Phone::Main, "CLOSE_PHONE", Phone::Closed, 1, -1},
      {Phone::Main, "RESTART_PHONE", Phone::Restart, 0, -1},
      {Phone::Main, "MAINMENU_PHONE", Phone::Menu, 0, -1},
      {Phone::Main, "QUIT_PHONE", Phone::Quit, 0, -1},
      {Phone::Main, "FOTO_MODE", Phone::Photo, 0.025f, -1},
      {Phone::Restart, "RESTART_PHONE_NO", Phone::Main, 0, -1},
      {Phone::Restart, "RESTART_PHONE_YES", Phone::Closed, 1, 2},
      {Phone::Menu, "MAINMENU_PHONE_NO", Phone::Main, 0, -1},
      {Phone::Menu, "MAINMENU_PHONE_YES", Phone::Closed, 1, 0},
      {Phone::Quit, "QUIT_PHONE_NO", Phone::Main, 0, -1},
      {Phone::Quit, "QUIT_PHONE_YES", Phone::Closed, 1, -2},
      {Phone::Photo, "FOTO_MODE_BACK", Phone::Main, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(name(c.from)) + " -> " + c.handler);
    restart();
    drive();
    reach(c.from);
    ASSERT_TRUE(press(c.handler));
    EXPECT_EQ(state(), c.to) << name(state());
    EXPECT_FLOAT_EQ(vk::Time::time_scale(), c.time_scale);
    EXPECT_EQ(w->engine().quit_requested(), c.leaves_for == -2);
    EXPECT_EQ(w->engine().scene_load_pending(), c.leaves_for >= 0);
    // Cases that leave stop here, because another frame would carry out the request and replace
    // the scene being checked. The loading screen is required for a scene change but not for
    // quitting.
    if (c.leaves_for != -1) {
      EXPECT_TRUE(shown("LAODING") || c.leaves_for == -2);
      continue;
    }
    w->frames(1);  // the frame loop keeps the state and the clock
    EXPECT_EQ(state(), c.to);
    EXPECT_FLOAT_EQ(vk::Time::time_scale(), c.time_scale);
    EXPECT_EQ(shown("UI"), c.to == Phone::Closed);
  }
}

TEST_F(PhoneTest, PauseInPhotoModeEndsItAndOpensThePhone) {
  drive();
  reach(Phone::Photo);
  w->frames(1);
  EXPECT_FALSE(press("PAUSE")) << "the interface with its pause button is hidden for pictures";
  // The handler is called directly because the button cannot be reached, as the line above shows.
  gm().PAUSE();
  EXPECT_EQ(state(), Phone::Main);
  EXPECT_EQ(GAME_MANAGER::FOTO_modes, 0);
  EXPECT_EQ(vk::Time::time_scale(), 0);
}

TEST_F(PhoneTest, ButtonsOfHiddenPagesCannotBePressed) {
  drive();
  for (const char* h :
       {"CLOSE_PHONE", "RESTART_PHONE_YES", "MAINMENU_PHONE_YES", "QUIT_PHONE_YES", "FOTO_MODE_BACK"})
    EXPECT_FALSE(press(h)) << h << " with the phone closed";
  // The same handlers are tried again with the phone open, where only the main page's buttons may
  // answer. The pause button is hidden with the interface after the next frame.
  reach(Phone::Main);
  w->frames(1);
  for (const char* h : {"RESTART_PHONE_YES", "MAINMENU_PHONE_NO", "QUIT_PHONE_YES", "PAUSE"})
    EXPECT_FALSE(press(h)) << h << " from the main page";
}

TEST_F(PhoneTest, PhotoModeFreezesTheWorldAlmostAndFreesTheCamera) {
  w->games().sign_in();
  drive();
  reach(Phone::Photo);
  EXPECT_FALSE(shown("blight1"));
  EXPECT_FALSE(shown("blight2"));
  EXPECT_TRUE(shown("FOTO_BACk"));
  EXPECT_FALSE(vignette());
  EXPECT_TRUE(vk::Camera::main()->get_component<look>()->enabled());
  bool reported = false;
  for (const auto& a : w->games().achievements())
    reported |= a.id == Korsa::game::achievement_photographer.value() && a.unlocked;
  EXPECT_TRUE(reported);
}

TEST_F(PhoneTest, TouchControlsAndTargetsGoWithTheDrivingInterface) {
  drive();
  w->frames(1);
  auto* controls = w->object("CAR_CONTROLS")->get_component<vk::Canvas>();
  auto* targets = w->object("EVENT_HUD")->get_component<vk::Canvas>();
  auto hud_on = [&] { return controls->is_active_and_enabled() && targets->is_active_and_enabled(); };
  auto hud_off = [&] { return !controls->is_active_and_enabled() && !targets->is_active_and_enabled(); };
  ASSERT_TRUE(shown("UI"));
  EXPECT_TRUE(hud_on());
  reach(Phone::Photo);
  w->frames(1);
  EXPECT_TRUE(hud_off()) << "photo mode shows the world alone";
  // The back button is the only thing under the finger where it stands.
  vk::Rect back = ui("FOTO_BACk")->get_component<vk::RectTransform>()->screen_rect();
  EXPECT_EQ(vk::UiService::pointer_target(vk::UiService::get().hit_test(back.center())), ui("FOTO_BACk"));
  vk::Rect gas = w->object("CAR_CONTROLS/GAS")->get_component<vk::RectTransform>()->screen_rect();
  EXPECT_NE(vk::UiService::pointer_target(vk::UiService::get().hit_test(gas.center())),
            w->object("CAR_CONTROLS/GAS")) << "a hidden pedal takes no touch";
  ASSERT_TRUE(press("FOTO_MODE_BACK"));
  ASSERT_TRUE(press("CLOSE_PHONE"));
  w->frames(2);
  EXPECT_TRUE(hud_on());
  GAME_MANAGER::PARKOVKA_FINISH = 1;
  w->frames(2);
  ASSERT_TRUE(shown("PARKOVKA_WIN") || shown("PARKOVKA_FALIE"));
  EXPECT_TRUE(hud_off()) << "the result screen stands alone";
}

TEST_F(PhoneTest, RestartClearsEveryOutcomeAndTheClockBeforeTheReload) {
  // Uses scene 3 and not drive(), which loads scene 2, so that the reload is seen to follow the
  // current scene.
  load(3);
  ASSERT_TRUE(press("CLOSE_SMS"));
  w->frames(2);
  reach(Phone::Restart);
  // Sets all outcomes at once, though no single run would, to show that each of them is cleared.
  GAME_MANAGER::RACING_FINISH = GAME_MANAGER::RALLY_FINISH = GAME_MANAGER::PARKOVKA_FINISH = 1;
  GAME_MANAGER::PARKOVKA_FALIED = 2;
  TIMER::race_start = 1;
  events.clear();
  // The values below are read before the next frame, so it is the handler that clears them and not
  // the start-up of the reloaded scene.
  ASSERT_TRUE(press("RESTART_PHONE_YES"));
  EXPECT_EQ(GAME_MANAGER::RACING_FINISH, 0);
  EXPECT_EQ(GAME_MANAGER::RALLY_FINISH, 0);
  EXPECT_EQ(GAME_MANAGER::PARKOVKA_FINISH, 0);
  EXPECT_EQ(GAME_MANAGER::PARKOVKA_FALIED, 0);
  EXPECT_EQ(TIMER::race_start, 0);
  EXPECT_EQ(count("save"), 1);
  EXPECT_TRUE(shown("LAODING"));
  // The requested load happens in this frame and brings back the briefing.
  w->frames(1);
  EXPECT_EQ(count("scene 3"), 1) << "the same scene again";
  EXPECT_TRUE(shown("PHONE")) << "the reloaded race starts with its briefing";
  EXPECT_FALSE(shown("LAODING"));
}

TEST_F(PhoneTest, MainMenuSavesOnceAndQuitSavesTwice) {
  drive();
  reach(Phone::Menu);
  events.clear();
  ASSERT_TRUE(press("MAINMENU_PHONE_YES"));
  EXPECT_EQ(count("save"), 1);
  w->frames(1);
  EXPECT_EQ(w->engine().scene_index(), 0);

  restart();
  drive();
  // Stops on the main page, because reach(Phone::Quit) would press QUIT_PHONE itself. Its save
  // would then fall before the list is cleared, and only one would be counted.
  reach(Phone::Main);
  events.clear();
  ASSERT_TRUE(press("QUIT_PHONE"));
  ASSERT_TRUE(press("QUIT_PHONE_YES"));
  EXPECT_EQ(count("save"), 2) << "on opening the confirmation and on yes";
  EXPECT_TRUE(w->engine().quit_requested());
}

TEST_F(PhoneTest, ResultScreenReturnsToTheMenuTwoSecondsLater) {
  drive();
  // Stages a finished parking run by hand: the outcome value and the result screen are set without
  // driving.
  GAME_MANAGER::PARKOVKA_FINISH = 2;
  ui("PARKOVKA_WIN")->set_active(true);
  events.clear();
  ASSERT_TRUE(press("CLOSE_WIN_PARKOVKA"));
  EXPECT_FALSE(shown("PARKOVKA_WIN")) << "the result screen goes at once";
  // The two waits stand on either side of the two-second delay, at 1.9 s and 2.1 s. Neither the
  // save nor the load may come before it ends.
  w->seconds(1.9);
  EXPECT_EQ(count("save"), 0);
  EXPECT_FALSE(w->engine().scene_load_pending());
  EXPECT_EQ(w->engine().scene_index(), 2);
  w->seconds(0.2);
  EXPECT_EQ(count("save"), 1);
  EXPECT_EQ(GAME_MANAGER::PARKOVKA_FINISH, 0);
  EXPECT_EQ(w->engine().scene_index(), 0);
}

TEST_F(PhoneTest, FailureScreenButtonsRetryOrLeaveWithoutSaving) {
  const std::pair<const char*, int> buttons[] = {{"RESTART_FALIED_PARKOVKA", 2},
                                                 {"CLOSE_FALIED_PARKOVKA", 0}};
  for (const auto& [handler, scene] : buttons) {
    restart();
    // drive() loads scene 2, so a retry must ask for 2 again while closing goes to the menu, scene
    // 0.
    drive();
    GAME_MANAGER::PARKOVKA_FALIED = 2;
    ui("PARKOVKA_FALIE")->set_active(true);
    events.clear();
    ASSERT_TRUE(press(handler)) << handler;
    EXPECT_EQ(GAME_MANAGER::PARKOVKA_FALIED, 0);
    EXPECT_FALSE(shown("PARKOVKA_FALIE"));
    EXPECT_TRUE(shown("LAODING"));
    // Runs the requested load, so that its event line is in the list before it is counted.
    w->frames(1);
    EXPECT_EQ(count("save"), 0) << handler;
    EXPECT_EQ(count("scene " + std::to_string(scene)), 1) << handler;
  }
}

}  // namespace

namespace {

// Leaving a stopped clock (a free-run prompt, a failure screen) must not carry the stop into the
// next scene: its fade-in runs on game time.
TEST_F(PhoneTest, SceneChangesThatSaveNothingStillRestartTheClock) {
  // Two of these handlers belong to free-run prompts and two to the failure screen.
  for (const char* handler : {"QUIT_", "RESTART_", "RESTART_FALIED_PARKOVKA", "CLOSE_FALIED_PARKOVKA"}) {
    SCOPED_TRACE(handler);
    drive();
    vk::Time::set_time_scale(0);
    auto* gm = w->engine().find_component<GAME_MANAGER>();
    ASSERT_NE(gm, nullptr);
    // Calls the handler by name through the registry, because its button is not shown in this
    // scene and press() would find none.
    vk::Registry::get().find("GAME_MANAGER")->handler(handler)->call(*gm, {});
    // The load takes place in this frame, so the clock read next is the one the new scene starts
    // with.
    w->frames(1);
    EXPECT_FLOAT_EQ(vk::Time::time_scale(), 1.0f);
    restart();
  }
}

}  // namespace
