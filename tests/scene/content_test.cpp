#include <set>

#include "SceneFixture.h"
#include "platform/core/Reflect.h"
#include "platform/services/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiService.h"
#include "profile/Prefs.h"

namespace {

using vkt::SceneFixture;

// References and assets of the scene manager the shared prefab leaves to the scene: the world's
// animals, free-run and puzzle screens, the car and its collision effects.
const std::set<std::string> kFromTheScene = {
    "ANIMALS", "DRIFT_UI", "RALLY_UI", "COUNTER", "PUZZLE_IMG", "CAR_OBJ", "CAR_OBJ_", "SNOW_FX", "SUMMER_FX",
    // the free runs' and the puzzle picture's screens (the free-ride world's own interface)
    "DRIFT_MAIN_UI", "DRIFT_FINISH_UI", "DRIFT_UI_GAME", "DRIFT_UI_RETURN", "DRIFT_UI_LOWSPEED",
    "DRIFT_UI_BEST_SCORE", "DRIFT_UI_CURRENT_SCORE", "DRIFT_UI_BEST_SCORE2", "DRIFT_CURRENT_SCORE",
    "DRIFT_MAIN_SCORE", "DRIFT_TIME_TXT", "DRIFT_UI_SCORE_ADD", "DRIFT_UI_SCORE_BURN", "DRIFT_SCREEN_FX",
    "DRIFT_ADD_SND", "RALLY_MAIN_UI", "RALLY_FINISH_UI", "RALLY_FINISH2_UI", "RALLY_UI_GAME", "RALLY_EXIT_UI",
    "RALLY_UI_BEST_SCORE", "RALLY_UI_BEST_SCORE2", "RALLY_UI_CURRENT_SCORE", "RALLY_LAP_TXT", "RALLY_TIME_TXT",
    "COUNTER_1", "COUNTER_2", "COUNTER_3", "COUNTER_SND", "COUNTER_SND2", "PUZZLE_FOUND"};

// Collects the names of empty object references and empty asset slots. Slots of other kinds are
// passed over, so a plain number left at zero is not reported.
struct Unset : vk::FieldVisitor {
  std::vector<std::string> names;
  void visit(const char* name, vk::Slot slot) override {
    if (auto* r = std::get_if<vk::RefSlot>(&slot.v); r && !r->object_of(r->ref)) names.push_back(name);
    if (auto* a = std::get_if<vk::AssetSlot>(&slot.v); a && a->asset->empty()) names.push_back(name);
  }
};

TEST_F(SceneFixture, TheRealParkingSceneCarriesTheWholeInterface) {
  load(2);
  EXPECT_EQ(w->engine().find_components<GAME_MANAGER>().size(), 1u);
  Unset unset;
  gm().fields(unset);
  for (const std::string& n : unset.names)
    EXPECT_TRUE(kFromTheScene.count(n)) << n << " is not set by the prefab";
}

TEST_F(SceneFixture, TextsFollowTheLanguage) {
  const std::pair<int, const char*> cases[] = {{0, "New message"}, {1, "Новое сообщение"}};
  for (const auto& [language, title] : cases) {
    restart();
    prefs::set_int("LANGUAGE", language);
    load(2);
    w->frames(1);
    EXPECT_EQ(ui("PHONE/SCREEN/TITLE")->get_component<vk::Text>()->text, title);
  }
}

// Every button of the phone and of the message and result screens lies on a landscape phone
// screen and is the one a tap on its centre reaches.
TEST_F(SceneFixture, ButtonsAreOnScreenAndReachable) {
  for (std::pair<int, int> size : {std::pair{1280, 720}, {2340, 1080}, {800, 480}}) {
    const int width = size.first, height = size.second;  // clang 14 cannot capture a binding
    restart();
    w->device().set_screen_size(width, height);
    load(2);
    auto check = [&](vk::GameObject& root) {
      const auto buttons = root.get_components_in_children<vk::Button>();
      EXPECT_FALSE(buttons.empty()) << root.path();
      for (vk::Button* b : buttons) {
        vk::GameObject& o = b->game_object();
        const vk::Rect r = o.get_component<vk::RectTransform>()->screen_rect();
        EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max.x <= width && r.max.y <= height)
            << o.path() << " at " << width << "x" << height;
        EXPECT_EQ(vk::UiService::pointer_target(vk::UiService::get().hit_test(r.center())), &o) << o.path();
      }
    };
    for (const char* screen : {"PHONE", "PHONE2", "PHONE3", "PARKOVKA_WIN", "PARKOVKA_FALIE", "FALIED",
                               "FALIED2", "BANDIT_FALIED", "FOTO_BACk", "MENU_PHONE"}) {
      ui(screen)->set_active(true);
      check(*ui(screen));
      ui(screen)->set_active(false);
    }
    ui("MENU_PHONE")->set_active(true);
    ui("MENU_PHONE/SCREEN/phone_mainmenu")->set_active(false);
    for (const char* page : {"phone_restart", "phone_menu", "phone_quit"}) {
      vk::GameObject* o = ui(std::string("MENU_PHONE/SCREEN/") + page);
      o->set_active(true);
      check(*o);
      o->set_active(false);
    }
  }
}

}  // namespace
