// Each map's story as it stands in the real world scene: the manager wired to every panel,
// group, bar and clip it names, each handler on a button of the panel it answers, each stage with
// its triggers and a marker, the free-ride start message telling the story's opening.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <vector>

#include "FreeRide.h"
#include "missions/FEAR_TIMER.h"
#include "missions/MISSION_MANAGER.h"
#include "missions/Story0.h"
#include "missions/Story1.h"
#include "missions/Story2.h"
#include "platform/core/FieldJson.h"
#include "platform/render/WaypointMarker.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

using vkt::FreeRide;

bool under(const vk::GameObject* o, const std::string& name) {
  for (; o; o = o->parent())
    if (o->name == name) return true;
  return false;
}

// The object and everything below it, shown or hidden.
void walk(vk::GameObject* o, const std::function<void(vk::GameObject*)>& f) {
  f(o);
  for (vk::GameObject* c : o->children()) walk(c, f);
}

// Which objects hold a button bound to each of the manager's handlers.
std::multimap<std::string, vk::GameObject*> buttons(vk::GameObject* root, const std::string& manager) {
  std::multimap<std::string, vk::GameObject*> out;
  walk(root, [&](vk::GameObject* o) {
    if (auto* b = o->get_component<vk::Button>())
      for (const vk::HandlerBinding& h : b->on_click)
        if (h.component == manager) out.emplace(h.handler, o);
  });
  return out;
}

// A map's story as the world scene carries it.
struct StoryMap {
  int map;
  const story::StoryTable& table;
  const char* manager;  // the object with the machine
  const char* groups;   // the object holding the stage groups
  const char* start;    // the start message screen and how it begins
  const char* opening;
  int stages;
};

const std::vector<StoryMap>& maps() {
  static const std::vector<StoryMap> all = {
      {0, story::first_map(), "MISSION_NMANAGER", "MISSION_NMANAGER2", "PHONE", "Welcome to Berezovka", 26},
      {1, story::second_map(), "MISSION_NMANAGER3", "MISSION_NMANAGER4", "PHONE2", "Welcome to the works side", 19},
      {2, story::winter_map(), "MISSION_NMANAGER5", "MISSION_NMANAGER6", "PHONE3", "Hello, driver!", 35},
  };
  return all;
}

TEST(StoryContent, EachMapsManagerHasEveryPanelStageAndButtonItNames) {
  for (const StoryMap& s : maps()) {
    SCOPED_TRACE("map " + std::to_string(s.map));
    FreeRide f(s.map, true);
    f.load();
    auto* mm = f.engine().find_component<story::Machine>();
    ASSERT_NE(mm, nullptr) << "story on: the map's manager is shown";
    EXPECT_EQ(&mm->game_object(), f.w.object(s.manager));
    const nlohmann::json fields = vk::write_fields([mm](vk::FieldVisitor& v) { mm->fields(v); });
    for (auto& [name, value] : fields.items()) EXPECT_FALSE(value.is_null() || value == "") << name;

    const story::StoryTable& t = s.table;
    const auto bound = buttons(f.w.object(s.manager), mm->type_name());
    auto one_on = [&](const char* handler, const char* panel) {
      EXPECT_EQ(bound.count(handler), 1u) << handler;
      auto it = bound.find(handler);
      if (it != bound.end()) {
        EXPECT_TRUE(under(it->second, panel)) << handler << " is not on " << panel;
      }
    };
    for (const story::Mission& m : t.missions) {
      one_on(m.accept, m.offer);
      const char* final_panel = m.finish_hides.front();
      for (const char* h : m.finish_hides)
        if (std::string(h).ends_with("SMS")) final_panel = h;
      one_on(m.finish, final_panel);
    }
    for (const story::Continue& c : t.continues) {
      // The first map's second stage is shown by its first stage's end, never by a skip.
      if (s.map == 0 && std::string(c.handler) == "ACTIVE_ZADANIE_2") continue;
      ASSERT_FALSE(c.hides.empty());
      const char* panel = c.hides.front();
      for (const char* h : c.hides)
        if (std::string(h).ends_with("SMS")) panel = h;
      one_on(c.handler, panel);
    }

    // Every stage group holds something that ends it or counts towards it, and a marker; the
    // steps a free run ends (no rule watches their groups) have the marker alone.
    std::set<std::string> watched;
    for (const story::Mission& m : t.missions)
      for (const story::Stage& st : m.stages)
        if (st.watched) watched.insert(st.watched);
    const std::set<std::string> triggers = {
        "finish_check1",       "finish_check3",     "finish_check5",      "finish_check6", "checkpoint_mission",
        "checkpoint_mission1", "checkpoint_mission2", "search_checkpoint", "search_checkpoint1", "DESTROY_3",
        "DESTROY_4",           "DESTROY_5",         "DESTROY_6"};
    vk::GameObject* groups = f.w.object(s.groups);
    ASSERT_NE(groups, nullptr);
    int stages = 0;
    for (const char* g : t.groups) {
      if (std::string(g).ends_with("_UI")) continue;
      ++stages;
      vk::GameObject* group = groups->find_child(g);
      ASSERT_NE(group, nullptr) << g;
      EXPECT_FALSE(group->active_self()) << g;
      int found = 0;
      walk(group, [&](vk::GameObject* o) {
        for (auto& c : o->components()) found += triggers.count(c->type_name());
      });
      if (found == 0)  // a meter stage: its bar does the counting
        if (vk::GameObject* bar = f.w.object(std::string(s.manager) + "/STORY_UI/" + g + "_UI"))
          walk(bar, [&](vk::GameObject* o) { found += o->get_component<FEAR_TIMER>() != nullptr; });
      EXPECT_EQ(found > 0, watched.count(g) + watched.count(std::string(g) + "_UI") > 0) << g;
      vk::GameObject* marker = group->find_child("MARKER");
      ASSERT_NE(marker, nullptr) << g;
      EXPECT_NE(marker->get_component<vk::WaypointMarker>(), nullptr) << g;
    }
    EXPECT_EQ(stages, s.stages);
  }
}

TEST(StoryContent, TheStartMessageOpensTheMapsStory) {
  for (const StoryMap& s : maps()) {
    SCOPED_TRACE("map " + std::to_string(s.map));
    FreeRide f(s.map, true);
    f.load();
    vk::GameObject* screen = f.w.object(std::string("DRIVING_UI/") + s.start);
    ASSERT_TRUE(screen && screen->active_self()) << "a fresh story profile";
    vk::GameObject* body = screen->find_child("SCREEN/BODY");
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->get_component<vk::Text>()->text.starts_with(s.opening)) << body->get_component<vk::Text>()->text;
  }
}

}  // namespace
