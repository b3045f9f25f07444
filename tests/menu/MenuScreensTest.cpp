// Settings, garage, styles, event windows and dialogs through the real scene 0.
#include <cmath>
#include <map>
#include <set>

#include "MenuFixture.h"
#include "menu/STYLES_SELECT.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/render/Bloom.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Quality.h"
#include "platform/render/RenderService.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiService.h"
#include "state/game.h"

using vkt::MenuTest;

namespace {
// Starts each test in the main menu with the welcome window closed. A test that must prepare the
// device before the menu starts uses MenuTest itself.
class MainMenu : public MenuTest {
 protected:
  void SetUp() override {
    start_menu();
    press("CLOSE_WELCOME");
  }
  // Reaches a button by path even when it is greyed; button_for() skips those, so it cannot be
  // used to check the greying.
  vk::Button* option(const char* path) { return obj(path)->get_component<vk::Button>(); }
  const vk::TextureRef& body_texture() {
    return obj("CAR/BODY")->get_component<vk::MeshRenderer>()->material().main_texture;
  }
};
}  // namespace

// The two effects exclude each other: choosing bloom also stores motion blur as off. The keys
// change inside the press, while the effects and the greyed buttons follow in the menu's refresh,
// hence the five frames before looking at them.
TEST_F(MainMenu, BloomAfterMotionBlurSwitchesTheEffectsOver) {
  press("OPTIONS_MENU");
  press("_VIDEO_OPTIONS_OPEN");
  press("SET_MOTION_ON");
  w.frames(5);
  EXPECT_TRUE(menu().PC2->enabled());
  press("SET_BLOOM_ON");
  EXPECT_EQ(key("MOTION_BLUR"), 0);
  EXPECT_EQ(key("BLOOM"), 1);
  w.frames(5);
  EXPECT_FALSE(menu().PC2->enabled());
  EXPECT_TRUE(vk::Camera::main()->get_component<vk::Bloom>()->enabled());
  EXPECT_FALSE(option("UI/VIDEO_OPTIONS/BLOOM_ON")->interactable) << "the chosen value is greyed";
  EXPECT_TRUE(option("UI/VIDEO_OPTIONS/BLOOM_OFF")->interactable);
  EXPECT_FALSE(option("UI/VIDEO_OPTIONS/MOTION_OFF")->interactable);
}

// Each car set-up choice says what it does, beside its buttons and lamp, not over them.
TEST_F(MainMenu, CarSetUpSaysWhatEachChoiceDoes) {
  press("OPTIONS_MENU");
  press("CAR_SETUP_OPEN");
  auto rect = [&](const std::string& path) { return obj(path)->get_component<vk::RectTransform>()->screen_rect(); };
  auto apart = [](vk::Rect a, vk::Rect b) {
    return a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
  };
  const std::pair<const char*, const char*> rows[] = {
      {"CAR_SETUP_WINDOW/ABS", "CARSET_IMG1"}, {"CAR_SETUP_WINDOW/TCS", "CARSET_IMG2"},
      {"CAR_SETUP_WINDOW/ESP", "CARSET_IMG3"}, {"CAR_SETUP_WINDOW2/BPAN", "CARSET_IMG4"},
      {"CAR_SETUP_WINDOW2/DEFORM", ""}};
  for (const auto& [row, lamp] : rows) {
    const std::string base = std::string("UI/") + row, info = base + "_INFO";
    EXPECT_FALSE(obj(info)->get_component<vk::Text>()->text.empty()) << info;
    for (const char* value : {"_OFF", "_ON"}) EXPECT_TRUE(apart(rect(info), rect(base + value))) << info;
    if (*lamp) {
      const std::string window = std::string("UI/") + std::string(row).substr(0, std::string(row).find('/'));
      EXPECT_TRUE(apart(rect(info), rect(window + "/" + lamp))) << info;
    }
  }
  EXPECT_TRUE(shown("UI/CAR_SETUP_WINDOW/ABS_INFO"));
}

TEST_F(MainMenu, TiltControlOpensTiltPanelWhoseBackReturnsToControls) {
  press("OPTIONS_MENU");
  press("_CONTROLS_OPTIONS_OPEN");
  press("SET_CONTROL_3");
  // The stored value counts from 0, so the third control is 2.
  EXPECT_EQ(key("CONTROL"), 2);
  EXPECT_TRUE(shown("UI/TILT_OPTIONS"));
  EXPECT_FALSE(shown("UI/CONTROL_OPTIONS"));
  press("_SET_TILT_HIGH");
  EXPECT_EQ(key("TILT"), 3);
  // Back from the tilt panel goes up one level only, not to the options window.
  press("TILT_BACK");
  EXPECT_TRUE(shown("UI/CONTROL_OPTIONS"));
  EXPECT_FALSE(shown("UI/OPTIONS_WINDOW"));
}

TEST_F(MainMenu, VolumeSliderShowsRoundedPercentAndSetsListener) {
  press("OPTIONS_MENU");
  press("_AUDIO_OPTIONS_OPEN");
  // Before any change each text says where its handle stands (the engine starts at 60 %).
  for (const char* name : {"MASTER_VOLUME", "ENGINE_VOLUME", "RADIO_VOLUME"}) {
    const float at = obj(std::string("UI/AUDIO_OPTIONS/") + name)->get_component<vk::Slider>()->value;
    EXPECT_EQ(obj(std::string("UI/AUDIO_OPTIONS/") + name + "_TEXT")->get_component<vk::Text>()->text,
              std::to_string(static_cast<int>(std::lround(at * 100))) + "%")
        << name;
  }
  EXPECT_EQ(menu().ENGINE_VOLUME_TEXT->text, "60%");
  obj("UI/AUDIO_OPTIONS/MASTER_VOLUME")->get_component<vk::Slider>()->set_value(0.125f);
  EXPECT_EQ(menu().MASTER_VOLUME_TEXT->text, "12%");
  EXPECT_FLOAT_EQ(vk::AudioListener::volume, 0.125f);
  EXPECT_FLOAT_EQ(fkey("MASTER_VOLUME"), 0.125f);
  obj("UI/AUDIO_OPTIONS/RADIO_VOLUME")->get_component<vk::Slider>()->set_value(0.355f);
  EXPECT_EQ(menu().RADIO_VOLUME_TEXT->text, "36%");
  EXPECT_FLOAT_EQ(fkey("RADIO_VOLUME"), 0.355f);
}

TEST_F(MenuTest, RenderScaleFromTheFirstLaunchScreen) {
  // Set before the menu starts, because the render sizes are worked out from the screen found at
  // launch.
  w.device().set_screen_size(1920, 1080);
  start_menu();
  press("CLOSE_WELCOME");
  press("OPTIONS_MENU");
  press("_VIDEO_OPTIONS_OPEN");
  EXPECT_EQ(vk::Quality::get().resolution(), (vk::Resolution{1440, 810, true})) << "85 % is the default";
  EXPECT_EQ(button_for("SET_RENDER_2"), nullptr) << "the current scale is greyed";
  press("SET_RENDER_5");
  // Nine tenths of each side: 1920 becomes 1728 and 1080 becomes 972.
  EXPECT_EQ(vk::Quality::get().resolution(), (vk::Resolution{1728, 972, true}));
  // RENDER_2 is greyed until the refresh has run; without these frames the next press would find
  // no button.
  w.frames(5);
  press("SET_RENDER_2");
  EXPECT_EQ(key("RESOLUTION"), 85);
  EXPECT_EQ(vk::Quality::get().resolution(), (vk::Resolution{1440, 810, true}));
  w.frames(5);
  EXPECT_FALSE(obj("UI/VIDEO_OPTIONS/RENDER_2")->get_component<vk::Button>()->interactable);
  press("SET_TEXTURE_LOW");
  w.frames(5);
  EXPECT_EQ(vk::Quality::get().level(), 0);
}

TEST_F(MainMenu, PaintClearsStyleAndRimsWaitForIt) {
  set("STYLE", 0);
  // Puts style 6 on the car through the class-wide value alone, without going through the style
  // browser.
  MENU_MANAGER::STYLES_ = 6;
  w.frames(5);
  EXPECT_EQ(body_texture().name, "FIRE_SKULL");
  press("_OPEN_COLOR_MENU");
  press("_OPEN_RIMS_COLORS");
  press("_SET_RED_RIM");
  // The rim colour is stored at once but not painted while a style is on.
  EXPECT_EQ(key("RIMS"), 10);
  w.frames(5);
  EXPECT_NE(vk::RenderService::get().material("DISKI")->color, (vk::Color{0.7f, 0, 0, 1})) << "style on";
  press("_CLOSE_RIMS_COLORS");
  press("_OPEN_STANDART_COLORS");
  // Choosing a paint takes the style off, both in the profile and in the class-wide value.
  press("_SET_YELLOW_COLOR");
  EXPECT_EQ(key("COLOR"), 9);
  EXPECT_EQ(key("STYLE"), 0);
  EXPECT_EQ(MENU_MANAGER::STYLES_, 0);
  w.frames(5);
  EXPECT_EQ(body_texture().name, "RED_TEX") << "value 9 is the slot of RED_TEX";
  // The rims now take the colour chosen earlier, with no second press.
  EXPECT_EQ(vk::RenderService::get().material("DISKI")->color, (vk::Color{0.7f, 0, 0, 1}));
}

TEST_F(MainMenu, AllStylesLockedOnFreshProfileAndUnlocks) {
  press("_OPEN_COLOR_MENU");
  press("_OPEN_STYLES");
  // One frame lets the style browser set itself up before its fields are read.
  w.frames(1);
  auto* browser = obj("UI/STYLE_MENU")->get_component<STYLES_SELECT>();
  std::set<std::string> notices;
  for (int k = 0; k < 26; ++k) {
    EXPECT_TRUE(browser->CLOSED_WIN->active_self()) << "style " << k + 1;
    notices.insert(browser->CLOSED_TEXT->text);
    // 25 presses walk through 26 styles; a press after the last one is tested separately below.
    if (k < 25) press("NEXT", "STYLES_SELECT");
  }
  // A set keeps equal texts once, so 26 entries mean that no two styles share a notice.
  EXPECT_EQ(notices.size(), 26u);
  w.frames(1);
  EXPECT_EQ(browser->NAME2->text, "( 26 / 26 )");
  EXPECT_EQ(browser->NAME->text, "Winter Original");
  press("NEXT", "STYLES_SELECT");
  EXPECT_EQ(browser->ID, 25) << "the list does not wrap";

  set("WINTER_PAZL", 20);
  setf("PROGRESS", 99.9f);
  set("RACE7", 0);
  // Pairs of list index and expected lock; index k is style k + 1. Progress stands at 99.9 and the
  // puzzle count at 20, both just short of a limit checked here.
  const std::pair<int, bool> expect[] = {{0, false},  {1, true},   {17, true},
                                         {18, false}, {22, false}, {23, true}};
  for (auto [k, locked] : expect) {
    browser->ID = k;
    // The index is set directly instead of through NEXT, so the lock has to be worked out by hand.
    browser->UPDATE_UNLOCK();
    EXPECT_EQ(browser->CLOSED_WIN->active_self(), locked) << "style " << k + 1;
  }
  // The loop ended on index 23, so this is that style's notice: 20 parts are too few.
  EXPECT_EQ(browser->CLOSED_TEXT->text, "Collect 24 puzzle parts!");
  setf("PROGRESS", 100.0f);
  // The same style was locked at 99.9 and opens at exactly 100.
  browser->ID = 17;
  browser->UPDATE_UNLOCK();
  EXPECT_FALSE(browser->CLOSED_WIN->active_self());
  EXPECT_FALSE(vk::Camera::main()->far_clip > 2) << "close-up far plane";
}

TEST_F(MainMenu, ALockedStylesNoticeTakesTheClickOfTheChooseButton) {
  press("_OPEN_COLOR_MENU");
  press("_OPEN_STYLES");
  w.frames(1);
  auto* browser = obj("UI/STYLE_MENU")->get_component<STYLES_SELECT>();
  ASSERT_TRUE(browser->CLOSED_WIN->active_self());
  vk::Rect choose = button_for("ACCEPT_SKIN")->game_object().get_component<vk::RectTransform>()->screen_rect();
  vk::Rect notice = browser->CLOSED_WIN->get_component<vk::RectTransform>()->screen_rect();
  EXPECT_TRUE(notice.contains(choose.min) && notice.contains(choose.max)) << "the notice covers Choose";
  vk::UiService::get().click(choose.center());
  w.frames(1);
  EXPECT_EQ(key("STYLE"), 0) << "a locked style cannot be chosen";
  EXPECT_EQ(MENU_MANAGER::STYLES_, 0);
  // Unlocked, the same click chooses it.
  set("RACE7", 0);
  browser->UPDATE_UNLOCK();
  ASSERT_FALSE(browser->CLOSED_WIN->active_self());
  vk::UiService::get().click(choose.center());
  w.frames(1);
  EXPECT_EQ(key("STYLE"), 1);
}

TEST_F(MainMenu, TheStyleBrowsersCarStandsInsideItsCamerasFarPlane) {
  press("_OPEN_COLOR_MENU");
  press("_OPEN_STYLES");
  w.frames(1);
  vk::Camera* cam = vk::Camera::main();
  ASSERT_LT(cam->far_clip, 2.0f);
  vk::GameObject* car = obj("CAR_STYLE");
  ASSERT_TRUE(car->active_in_hierarchy());
  vk::Vec3 eye = cam->transform().position(), ahead = cam->transform().forward();
  int drawn = 0;
  for (auto* r : car->get_components_in_children<vk::MeshRenderer>(false)) {
    vk::Vec3 p = r->transform().position() - eye;
    EXPECT_GT(vk::dot(p, ahead), cam->near_clip) << r->game_object().path();
    EXPECT_LT(p.length(), cam->far_clip) << r->game_object().path();
    ++drawn;
  }
  EXPECT_GT(drawn, 4);
}

TEST_F(MainMenu, EveryPaintButtonSaysTheColourItPaints) {
  press("_OPEN_COLOR_MENU");
  press("_OPEN_STANDART_COLORS");
  const std::map<std::string, std::string> seen = {
      {"WHITE_TEX", "White"},   {"BLACK_TEX", "Black"},         {"BLUE_TEX", "Blue"},   {"DARK_BLUE_TEX", "Dark blue"},
      {"DARK_GREEN_TEX", "Dark green"}, {"FIOLET_TEX", "Violet"}, {"GREEN_TEX", "Green"}, {"ORANGE_TEX", "Orange"},
      {"PINK_TEX", "Pink"},     {"RED_TEX", "Red"},             {"YELLOW_TEX", "Yellow"}};
  int buttons = 0;
  for (vk::GameObject* b : obj("UI/STANDART_COLORS")->children()) {
    auto* button = b->get_component<vk::Button>();
    if (!button || button->on_click.empty() || !button->on_click[0].handler.starts_with("_SET_")) continue;
    button->click();
    w.frames(5);
    EXPECT_EQ(b->get_component_in_children<vk::Text>()->text, seen.at(body_texture().name))
        << button->on_click[0].handler;
    ++buttons;
  }
  EXPECT_EQ(buttons, 11);
}

TEST_F(MainMenu, ChoosingAStyleStoresItAndReportsItsAchievementEachTime) {
  w.frames(5);  // signed in
  press("_OPEN_COLOR_MENU");
  press("_OPEN_STYLES");
  w.frames(1);
  auto* browser = obj("UI/STYLE_MENU")->get_component<STYLES_SELECT>();
  std::vector<std::string> reports;
  vk::log::set_events_enabled(true);
  // The sink holds a reference to the local list, so it is removed again before the test ends. The
  // cut of 12 characters drops the word "achievement" and its space.
  vk::log::set_event_sink([&](std::string_view line) {
    if (line.starts_with("achievement ")) reports.emplace_back(line.substr(12));
  });
  browser->ID = 5;
  press("ACCEPT_SKIN");
  press("ACCEPT_SKIN");  // chosen again: reported again, nothing remembers the first report
  browser->ID = 6;
  press("ACCEPT_SKIN");  // style 7 has no achievement
  vk::log::set_event_sink({});
  vk::log::set_events_enabled(false);
  // Index 6 is stored as style 7, in the profile and in the class-wide value alike.
  EXPECT_EQ(key("STYLE"), 7);
  EXPECT_EQ(MENU_MANAGER::STYLES_, 7);
  const std::string designer = Korsa::game::achievement_aspiring_designer.value();
  EXPECT_EQ(reports, (std::vector<std::string>{designer, designer}));
  // Two reports still make one entry in the game service.
  ASSERT_EQ(w.games().achievements().size(), 1u);
  EXPECT_EQ(w.games().achievements()[0].id, designer);
  press("_CLOSE_STLES");
  // Closing the browser brings back the far plane that the close-up had shortened.
  EXPECT_FLOAT_EQ(vk::Camera::main()->far_clip, 300);
}

TEST_F(MainMenu, GroupGatesAndNotices) {
  press("SELECT_RACING");
  press("SELECT_RACING_2_LEVELS");
  // On a fresh profile the second group is closed: a notice opens in place of the race window.
  EXPECT_TRUE(shown("UI/RACING_CLOSED"));
  EXPECT_FALSE(shown("UI/RACING_WIN"));
  press("CLOSED_RACING");
  EXPECT_TRUE(shown("UI/RACING_WIN/RACING_1_LEVELS")) << "the previous group is still shown";

  press("BACK_PARKOVKA");
  set("LEVEL13", 0);
  press("SELECT_PARKOVKA");
  press("SELECT_PARKOVKA_2_LEVELS");
  EXPECT_TRUE(shown("UI/PARKOVKA_CLOSED")) << "only LEVEL12 opens group 2";
  press("CLOSED_PARKOVKA");
  set("LEVEL12", 0);
  set("LEVEL24", 0);
  // Both keys hold 0, and that is enough to open group 3: a gate counts a stored 0 as a result,
  // unlike a key that was never written.
  press("SELECT_PARKOVKA_3_LEVELS");
  EXPECT_TRUE(shown("UI/PARKOVKA_WIN/PARKOVKA_3_LEVELS"));
  EXPECT_FALSE(shown("UI/PARKOVKA_WIN/PARKOVKA_1_LEVELS"));
  EXPECT_EQ(menu().PARKOVKA_3->color, (vk::Color{0, 0.7f, 0, 0.5f}));
  press("BACK_PARKOVKA");
  press("SELECT_PARKOVKA");
  EXPECT_EQ(menu().PARKOVKA_1->color, (vk::Color{0, 0.7f, 0, 0.5f})) << "tab 1 tinted on reopening";
  EXPECT_TRUE(shown("UI/PARKOVKA_WIN/PARKOVKA_3_LEVELS")) << "panel 3 still shown";
}

TEST_F(MainMenu, LanguageButtonTogglesAndTextsFollow) {
  press("CHANGE_LANGUAGE");
  EXPECT_EQ(key("LANGUAGE"), 1);
  EXPECT_EQ(MENU_MANAGER::LANGUNAGE_CHANGED, 1);
  EXPECT_EQ(menu().LANGUAGE_TEXT->text, "Русский");
  EXPECT_EQ(menu().LANG_IMG->sprite.name, "RUS_LANG");
  // The menu's own texts change inside the press; the labels elsewhere are checked after one more
  // frame.
  w.frames(1);
  EXPECT_EQ(obj("UI/MAIN_MENU_WIN/FREE_RIDE/Label")->get_component<vk::Text>()->text, "Свободная езда");
  press("CHANGE_LANGUAGE");
  EXPECT_EQ(key("LANGUAGE"), 0);
  EXPECT_EQ(menu().LANGUAGE_TEXT2->text, "English");
  w.frames(1);
  EXPECT_EQ(obj("UI/MAIN_MENU_WIN/FREE_RIDE/Label")->get_component<vk::Text>()->text, "Free ride");
}

// The story screen of the More panel counts finished missions per map, in the language of the moment.
TEST_F(MainMenu, StoryScreenCountsFinishedMissionsPerMap) {
  auto lines = [&] {
    std::vector<std::string> out;
    for (int i = 1; i <= 3; ++i)
      out.push_back(obj("UI/MISSIONS_WIN/MAP" + std::to_string(i) + "_TXT")->get_component<vk::Text>()->text);
    return out;
  };
  press("_OPEN_MORE");
  press("_OPEN_STORY");
  ASSERT_TRUE(shown("UI/MISSIONS_WIN"));
  EXPECT_FALSE(shown("UI/MORE_"));
  EXPECT_EQ(lines(), (std::vector<std::string>{"Story 0 / 14", "Story 0 / 11", "Story 0 / 11"}));
  press("_CLOSE_STORY");
  EXPECT_TRUE(shown("UI/MORE_"));

  set("ZADANIE_1", 1);
  set("ZADANIE_2", 2);  // offered, never finished
  set("_ZADANIE_11", 1);
  set("__ZADANIE_3", 1);
  set("__ZADANIE_4", 1);
  press("_CLOSE_MORE");
  press("CHANGE_LANGUAGE");
  press("_OPEN_MORE");
  press("_OPEN_STORY");
  EXPECT_EQ(lines(), (std::vector<std::string>{"Сюжет 1 / 14", "Сюжет 1 / 11", "Сюжет 2 / 11"}));
}

TEST_F(MainMenu, DialogsOpenTheirAddresses) {
  std::vector<std::string> urls;
  vk::log::set_events_enabled(true);
  vk::log::set_event_sink([&](std::string_view line) {
    if (line.starts_with("url ")) urls.emplace_back(line.substr(4));
  });
  press("_OPEN_MORE");
  press("MORE_MENU");
  // Cancelling must open no address, which the count of two further down confirms.
  press("MORE_MENU_CANCEL");
  EXPECT_TRUE(shown("UI/MORE_")) << "cancel returns to the More panel";
  EXPECT_FALSE(shown("UI/MAIN_MENU_WIN"));
  press("_CLOSE_MORE");
  // Switches to Russian, so the first address carries the Russian description.
  press("CHANGE_LANGUAGE");
  press("VK_MENU");
  press("VK_MENU_OKAY");
  // The share button of the More panel sends its own texts, with a space before "&image=".
  press("_OPEN_MORE");
  press("VK_", "VK");
  vk::log::set_event_sink({});
  vk::log::set_events_enabled(false);
  ASSERT_EQ(urls.size(), 2u);
  EXPECT_TRUE(urls[0].starts_with("https://vk.com/share.php?url=https://play.google.com/"));
  EXPECT_NE(urls[0].find("&description=Присоединяйся ко мне"), std::string::npos);
  EXPECT_NE(urls[0].find("&image=https://"), std::string::npos);
  EXPECT_EQ(urls[0].find(" &image="), std::string::npos);
  // The language is still Russian here, yet this button sends its fixed English texts.
  EXPECT_EQ(urls[1],
            "https://vk.com/share.php?url=https://play.google.com/store/apps/details?id=com.velkor.hd"
            "&title=Velmora HD&description=Velkor: from a novice to a professional"
            " &image=https://velkor-games.example/share/velkor.jpg");
}

TEST_F(MainMenu, ResetSettingsQuitsAfterWriting) {
  press("OPTIONS_MENU");
  press("_GAME_OPTIONS_OPEN");
  // Both options are turned off so that the reset can be seen to restore one and leave the other.
  press("SET_TRAFFIC_OFF");
  press("SET_ANIMALS_OFF");
  press("CONFIG_WINDOW");
  EXPECT_TRUE(shown("UI/CLEAR_CONFIG_WINDOW"));
  press("CLEAR_CONFIG");
  // Quitting is only requested, so the world is still there and the profile can be read.
  EXPECT_TRUE(w.engine().quit_requested());
  EXPECT_EQ(key("ANIMALS"), 1);
  EXPECT_EQ(key("TRAFFIC"), 0) << "traffic is not a reset setting";
}
