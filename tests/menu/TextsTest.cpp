// The game's texts and the style table are read from assets/config: texts fill their places in the
// current language, and a broken file is refused naming the file and the entry.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "harness/TestWorld.h"
#include "menu/SOVET.h"
#include "menu/Styles.h"
#include "platform/core/SceneBuilder.h"
#include "state/MENU_MANAGER_state.h"
#include "state/Texts.h"

using testing::HasSubstr;

TEST(Texts, PlacesAreFilledInTheCurrentLanguage) {
  vkt::TestWorld w;
  EXPECT_EQ(texts::get("achievements_unlocked", {"3", "94"}), "Unlocked: 3 / 94");
  MENU_MANAGER_state::LANGUNAGE = 1;
  EXPECT_EQ(texts::get("level_open", {"7"}), "Открыт уровень 7!");
  EXPECT_EQ(texts::get("result_time", {"12.5", "unused"}), "Время: 12.5 с");
}

namespace {

nlohmann::json real(const char* name) {
  return nlohmann::json::parse(std::ifstream(vkt::asset_dir() / "config" / (std::string(name) + ".json")));
}

}  // namespace

TEST(Texts, BrokenConfigFilesAreRefusedNamingTheEntry) {
  using Edit = std::function<void(nlohmann::json& texts, nlohmann::json& styles)>;
  const struct {
    const char* what;
    Edit edit;
    std::function<void()> read;
    const char* message;
  } cases[] = {
      {"a text missing", [](auto& t, auto&) { t.erase("radio_prompt"); }, [] { texts::get("radio_prompt"); },
       "texts.json: no text \"radio_prompt\" in \"en\""},
      {"a language missing", [](auto& t, auto&) { t["score_none"].erase("en"); }, [] { texts::get("score_none"); },
       "texts.json: no text \"score_none\" in \"en\""},
      {"tips cut short", [](auto& t, auto&) { t["tips"]["ru"].erase(27); }, [] { SOVET::tip(0, 1); },
       "texts.json: \"tips\" is not a list of 28 texts"},
      {"a style row missing", [](auto&, auto& s) { s["styles"].erase(25); }, [] { styles::table(); },
       "styles.json: \"styles\" is not a list of 26 rows"},
      {"an unknown lock", [](auto&, auto& s) { s["styles"][2]["locked_while"] = {{"level", "RACE27"}}; },
       [] { styles::table(); }, "styles.json: style 3: \"locked_while\" is not one of"},
      {"a name without Russian", [](auto&, auto& s) { s["styles"][4]["name"].erase("ru"); },
       [] { styles::table(); }, "styles.json: style 5: name: no \"ru\" text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    vkt::TempDir dir;
    std::filesystem::create_directories(dir / "config");
    nlohmann::json t = real("texts"), s = real("styles");
    c.edit(t, s);
    std::ofstream(dir / "config/texts.json") << t;
    std::ofstream(dir / "config/styles.json") << s;
    vkt::WorldOptions o;
    o.assets = dir.path();
    vkt::TestWorld w(o);
    try {
      c.read();
      ADD_FAILURE() << "read without an error";
    } catch (const vk::SceneError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.message));
    }
  }
}
