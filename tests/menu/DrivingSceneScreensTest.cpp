// What the driving scenes take from the menu: the game service's screens (the SERVICE_SCREEN
// prefab) and the language switchers of 3D texts and waypoint labels, in a small scene file
// that includes the prefab the way the scene files do.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "harness/TestWorld.h"
#include "platform/core/AssetDb.h"
#include "menu/SERVICE_SCREEN.h"
#include "platform/input/Input.h"
#include "platform/render/TextMesh.h"
#include "platform/render/WaypointMarker.h"
#include "platform/services/Device.h"
#include "platform/services/GameServices.h"
#include "platform/services/ProfileStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiService.h"
#include "state/game.h"

namespace {

using nlohmann::json;

// Fields of the object's first component of the given type. A component without fields gives an
// empty object, while a missing component gives null, so callers can tell the two apart.
json fields_of(const json& object, const std::string& type) {
  for (const json& c : object.value("components", json::array()))
    if (c["type"] == type) return c.value("fields", json::object());
  return json();
}

class DrivingScene : public ::testing::Test {
 protected:
  vkt::TestWorld w;
  vkt::TempDir dir;

  // A stand-in for the driving interface (a full-screen control on a plain canvas), the
  // service screens, a sign and two mission markers, one of them shown only later.
  void load() {
    json hud = {{"name", "UI"},
                {"components", {{{"type", "Canvas"}}}},
                {"children",
                 {{{"name", "STEER"},
                   {"components",
                    {{{"type", "RectTransform"},
                      {"fields", {{"anchor_min", {0, 0}}, {"anchor_max", {1, 1}}, {"size_delta", {0, 0}}}}},
                     {{"type", "Image"}},
                     {{"type", "Button"}}}}}}}};
    json sign = {{"name", "SIGN"},
                 {"components",
                  {{{"type", "TextMesh"}, {"fields", {{"text", "authored"}}}},
                   {{"type", "LANG_CHANGE1"}, {"fields", {{"ENG", "FINISH"}, {"RUS", "ФИНИШ"}}}}}}};
    auto marker = [](const char* name, bool active) {
      return json{{"name", name},
                  {"active", active},
                  {"components",
                   {{{"type", "WaypointMarker"}, {"fields", {{"target", "."}, {"label", "authored"}}}},
                    {{"type", "LANG_CHANGE2"}, {"fields", {{"ENG", "Garage"}, {"RUS", "Гараж"}}}}}}};
    };
    json scene = {
        {"objects",
         {hud, {{"prefab", "SERVICE_SCREEN"}}, sign, marker("MARKER", true), marker("LATER", false)}}};
    std::ofstream(dir / "1_test.json") << scene.dump();
    w.engine().load_scene_file(dir / "1_test.json");
    w.frames(1);
  }
  SERVICE_SCREEN& screen() { return *w.engine().find_component<SERVICE_SCREEN>(); }
  bool shown(const std::string& path) { return w.object(path)->active_in_hierarchy(); }
  std::string text(const std::string& path) { return w.object(path)->get_component<vk::Text>()->text; }
  vk::GameObject* hit_at_centre() { return vk::UiService::get().hit_test(vk::screen_size() * 0.5f); }
};

}  // namespace

TEST_F(DrivingScene, LeaderboardRequestShowsStoredBestAndLatestAboveTheInterface) {
  w.games().sign_in();
  // The better score comes first, so best (1200) and latest (800) differ and a board that mixes
  // them up fails.
  Korsa::report_score(Korsa::game::leaderboard_best_drift, 1200);
  Korsa::report_score(Korsa::game::leaderboard_best_drift, 800);
  // Times are in milliseconds: 95000 is 95 seconds, shown as 1:35, and 120000 is shown as 2:00.
  Korsa::report_score(Korsa::game::leaderboard_best_rally, 95000);  // 1:35, a run time
  Korsa::report_score(Korsa::game::leaderboard_best_rally, 120000);
  load();
  EXPECT_FALSE(shown("SERVICE_SCREEN/WINDOW"));
  ASSERT_NE(hit_at_centre(), nullptr);
  EXPECT_EQ(hit_at_centre()->name, "STEER") << "the hidden screen lets the interface be used";

  // The request goes to the game service, not to the screen, and the window is checked after one
  // frame.
  vk::services().games->show_leaderboard(Korsa::game::leaderboard_best_drift.value());
  w.frames(1);
  ASSERT_TRUE(shown("SERVICE_SCREEN/WINDOW/DRIFT_BOARD"));
  EXPECT_FALSE(shown("SERVICE_SCREEN/WINDOW/RALLY_BOARD"));
  EXPECT_FALSE(shown("SERVICE_SCREEN/WINDOW/ACHIEVEMENTS"));
  EXPECT_EQ(text("SERVICE_SCREEN/WINDOW/DRIFT_BOARD/BEST"), "1200");
  EXPECT_EQ(text("SERVICE_SCREEN/WINDOW/DRIFT_BOARD/LAST"), "800");
  EXPECT_EQ(text("SERVICE_SCREEN/WINDOW/DRIFT_BOARD/TITLE"), "Best drift");
  ASSERT_NE(hit_at_centre(), nullptr);
  EXPECT_EQ(hit_at_centre()->path(), "SERVICE_SCREEN/WINDOW") << "the screen lies over the driving interface";

  // Asked for while the drift board is still open: the new board replaces it without a close in
  // between.
  vk::services().games->show_leaderboard(Korsa::game::leaderboard_best_rally.value());
  w.frames(1);
  EXPECT_FALSE(shown("SERVICE_SCREEN/WINDOW/DRIFT_BOARD"));
  EXPECT_EQ(text("SERVICE_SCREEN/WINDOW/RALLY_BOARD/BEST"), "1:35") << "the lowest time is the best";
  EXPECT_EQ(text("SERVICE_SCREEN/WINDOW/RALLY_BOARD/LAST"), "2:00");

  auto* close = w.object("SERVICE_SCREEN/WINDOW/CLOSE")->get_component<vk::RectTransform>();
  // The click closes the window at once, so no frame is run before the check.
  EXPECT_NE(vk::UiService::get().click(close->screen_rect().center()), nullptr);
  EXPECT_FALSE(shown("SERVICE_SCREEN/WINDOW"));

  // An id that matches no board must not open an empty window.
  vk::services().games->show_leaderboard("no such board");
  w.frames(1);
  EXPECT_FALSE(shown("SERVICE_SCREEN/WINDOW"));
}

TEST_F(DrivingScene, AchievementListInRussianAndBoardsWithoutScores) {
  w.profile().set_int("LANGUAGE", 1);
  w.games().sign_in();
  Korsa::report(Korsa::game::achievement_photographer);
  load();
  vk::services().games->show_achievements();
  w.frames(1);
  ASSERT_TRUE(shown("SERVICE_SCREEN/WINDOW/ACHIEVEMENTS"));
  EXPECT_EQ(text("SERVICE_SCREEN/WINDOW/ACHIEVEMENTS/TITLE"), "Достижения");
  EXPECT_EQ(text("SERVICE_SCREEN/WINDOW/ACHIEVEMENTS/COUNT"), "Открыто: 1 / 94");
  // Two pages of names with what to do for each; the last page leads back to the first.
  auto page = [&] {
    std::string all;
    for (const auto& column : screen().COLUMNS) all += column->text;
    return all;
  };
  const std::string first = page();
  EXPECT_EQ(text("SERVICE_SCREEN/WINDOW/ACHIEVEMENTS/PAGE"), "1 / 2");
  EXPECT_NE(first.find("[ ] Добро пожаловать в клуб\n      Впервые запустить игру\n"), std::string::npos) << first;
  auto* more = w.object("SERVICE_SCREEN/WINDOW/ACHIEVEMENTS/MORE")->get_component<vk::RectTransform>();
  EXPECT_NE(vk::UiService::get().click(more->screen_rect().center()), nullptr);
  const std::string second = page();
  EXPECT_EQ(text("SERVICE_SCREEN/WINDOW/ACHIEVEMENTS/PAGE"), "2 / 2");
  EXPECT_NE(second.find("[x] Фотограф\n      Открыть фоторежим\n"), std::string::npos) << second;
  EXPECT_NE(second.find("[ ] Моряк\n"), std::string::npos);
  const std::string both = first + second;
  EXPECT_EQ(std::count(both.begin(), both.end(), '\n'), 2 * 94) << "every achievement once, each on two lines";
  EXPECT_EQ(std::count(both.begin(), both.end(), '['), 94);
  const json& texts = w.engine().assets().config("achievements")["achievements"];
  for (const Korsa::GameId& id : Korsa::game::achievements)
    for (const char* field : {"name", "description"})
      for (const char* lang : {"en", "ru"})
        EXPECT_FALSE(texts.value(std::string(id.name), json::object()).value(field, json::object()).value(lang, "").empty())
            << id.name << " has no " << lang << " " << field;
  EXPECT_NE(vk::UiService::get().click(more->screen_rect().center()), nullptr);
  EXPECT_EQ(page(), first);
  EXPECT_EQ(text("SERVICE_SCREEN/WINDOW/CLOSE/Label"), "Закрыть");

  vk::services().games->show_leaderboard(Korsa::game::leaderboard_best_rally.value());
  w.frames(1);
  EXPECT_EQ(text("SERVICE_SCREEN/WINDOW/RALLY_BOARD/BEST"), "пока нет");
  EXPECT_EQ(text("SERVICE_SCREEN/WINDOW/RALLY_BOARD/TITLE"), "Лучшее ралли");
}

// Works on the prefab files alone, with no engine running. It guards the rule that the service
// screen's sort order stays above that of each canvas in the driving interface, also when a canvas
// is added there later.
TEST(ServiceScreenPrefab, DrawsAboveEveryCanvasOfTheDrivingInterface) {
  auto read = [](const char* name) {
    return json::parse(std::ifstream(vkt::asset_dir() / "prefabs" / name));
  };
  int highest = 0;
  // Objects still to visit; children are pushed as their parent is handled, so nested canvases are
  // found at any depth.
  std::vector<json> todo{read("DRIVING_UI.json")};
  while (!todo.empty()) {
    // Copied before pop_back, which destroys the element.
    json o = todo.back();
    todo.pop_back();
    // Null means no canvas on this object. A canvas without a sort order counts as 0.
    if (json f = fields_of(o, "Canvas"); !f.is_null()) highest = std::max(highest, f.value("sort_order", 0));
    for (const json& c : o.value("children", json::array())) todo.push_back(c);
  }
  // Strictly greater: an equal order is not enough to pass.
  EXPECT_GT(fields_of(read("SERVICE_SCREEN.json"), "Canvas").value("sort_order", 0), highest);
}

TEST_F(DrivingScene, SignsAndMarkerLabelsTakeTheStoredLanguageWhenFirstShown) {
  struct Case {
    int language;
    const char *sign, *label;
  };
  // Language 2 has no text in either switcher, so the authored texts stay.
  for (Case c : {Case{0, "FINISH", "Garage"}, Case{1, "ФИНИШ", "Гараж"}, Case{2, "authored", "authored"}}) {
    w.profile().set_int("LANGUAGE", c.language);
    // Each pass writes and loads the scene again, so the switchers are new and read the language
    // just stored.
    load();
    EXPECT_EQ(w.object("SIGN")->get_component<vk::TextMesh>()->text, c.sign) << c.language;
    EXPECT_EQ(w.object("MARKER")->get_component<vk::WaypointMarker>()->label, c.label) << c.language;
  }
  // The language is read when the object is first shown, not when the scene loads.
  w.profile().set_int("LANGUAGE", 1);
  // Loaded in Russian and then switched to English: MARKER has already taken its label, while
  // LATER is still hidden and reads the language only when shown.
  load();
  w.profile().set_int("LANGUAGE", 0);
  w.object("LATER")->set_active(true);
  EXPECT_EQ(w.object("LATER")->get_component<vk::WaypointMarker>()->label, "Garage");
  EXPECT_EQ(w.object("MARKER")->get_component<vk::WaypointMarker>()->label, "Гараж") << "set once";
}
