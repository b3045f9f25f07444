// Plain prefab instances in hidden subtrees are left as stubs and built when first shown or looked
// into; hooks and searches must run as if everything had been built at load.
#include <gtest/gtest.h>

#include <fstream>

#include "harness/TestWorld.h"
#include "platform/core/SceneBuilder.h"
#include "Recorder.h"

using nlohmann::json;
using vkt::hook_log;

namespace {

// Logs its object's path, so instances of one prefab tell apart.
class PathLog : public vk::Component {
  VK_COMPONENT(PathLog)
  void on_create() override { hook_log().push_back(game_object().path() + ":create"); }
  void on_update() override { hook_log().push_back(game_object().path() + ":update"); }
};
VK_REGISTER(PathLog);

class Pointer : public vk::Component {
  VK_COMPONENT(Pointer)
  vk::Ref<vk::GameObject> target;
  vk::Ref<PathLog> log;
  void fields(vk::FieldVisitor& v) override {
    v("target", target);
    v("log", log);
  }
};
VK_REGISTER(Pointer);

void write(const std::filesystem::path& p, const json& j) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p) << j.dump(1);
}

json post_prefab() {
  json cap = {{"name", "Cap"}, {"tag", "Cap"}, {"components", json::array({{{"type", "PathLog"}}})}};
  return {{"name", "post"},
          {"components", json::array({{{"type", "PathLog"}}, {{"type", "Pointer"}}})},
          {"children", json::array({cap})}};
}

json plain(const char* name) { return {{"prefab", "post"}, {"name", name}}; }

// P1 is built in full, so later plain instances of "post" in Hidden may wait. A reference reaches
// into H2, so the loader builds that one at once; H1 and H3 wait.
json lazy_scene() {
  json hidden = {{"name", "Hidden"},
                 {"active", false},
                 {"children", json::array({plain("H1"), plain("H2"), plain("H3")})}};
  json watcher = {{"name", "Watcher"},
                  {"components", json::array({{{"type", "Pointer"},
                                               {"fields", {{"target", "Hidden/H2/Cap"}, {"log", "Hidden/H2"}}}}})}};
  return {{"objects", json::array({plain("P1"), hidden, plain("P2"), watcher})}};
}

struct Files {
  vkt::TempDir dir;
  std::filesystem::path assets = dir / "assets";
  explicit Files(const json& scene = lazy_scene(), const json& prefab = post_prefab()) {
    write(assets / "prefabs" / "post.json", prefab);
    write(assets / "scenes" / "0_test.json", scene);
  }
};

vk::GameObject* hidden_child(vk::Engine& e, size_t i) {
  for (vk::GameObject* r : e.roots())
    if (r->name == "Hidden") return r->children()[i];
  return nullptr;
}

std::vector<std::string> paths_with_tag(vk::Engine& e, const char* tag) {
  std::vector<std::string> out;
  for (vk::GameObject* o : e.find_all_with_tag(tag)) out.push_back(o->path());
  return out;
}

const std::vector<std::string> kAuthoredUpdates = {
    "P1:update",        "P1/Cap:update",        "Hidden/H1:update", "Hidden/H1/Cap:update",
    "Hidden/H2:update", "Hidden/H2/Cap:update", "Hidden/H3:update", "Hidden/H3/Cap:update",
    "P2:update",        "P2/Cap:update"};
const std::vector<std::string> kAuthoredCaps = {"P1/Cap", "Hidden/H1/Cap", "Hidden/H2/Cap", "Hidden/H3/Cap",
                                                "P2/Cap"};

// Shows Hidden and returns one frame's updates.
std::vector<std::string> show_and_update(vkt::TestWorld& w) {
  for (vk::GameObject* r : w.engine().roots())
    if (r->name == "Hidden") r->set_active(true);
  hook_log().clear();
  w.frames(1);
  std::vector<std::string> updates;
  for (auto& l : hook_log())
    if (l.ends_with(":update") && !l.starts_with("r:")) updates.push_back(l);  // PathLog's alone
  return updates;
}

TEST(LazyBuild, HiddenInstancesWaitAndRunInAuthoredOrderWhenShown) {
  Files f;
  vkt::TestWorld w({.assets = f.assets});
  w.engine().load_scene_now(0);
  vk::Engine& e = w.engine();
  EXPECT_TRUE(hidden_child(e, 0)->is_stub());
  EXPECT_FALSE(hidden_child(e, 1)->is_stub());  // a reference reached into it
  EXPECT_TRUE(hidden_child(e, 2)->is_stub());
  EXPECT_EQ(e.object_count(), 10u);  // 12 when built at once: two stubs lack their caps
  auto* pointer = e.find("Watcher")->get_component<Pointer>();
  EXPECT_EQ(pointer->target.get(), hidden_child(e, 1)->find_child("Cap"));
  EXPECT_EQ(pointer->log.get(), hidden_child(e, 1)->get_component<PathLog>());

  hook_log().clear();
  w.frames(1);
  EXPECT_EQ(hook_log().size(), 4u);  // P1, P1/Cap, P2, P2/Cap: nothing hidden was created

  std::vector<std::string> updates = show_and_update(w);
  EXPECT_EQ(updates, kAuthoredUpdates);
  EXPECT_EQ(paths_with_tag(e, "Cap"), kAuthoredCaps);
  EXPECT_EQ(e.object_count(), 12u);
}

struct LookCase {
  const char* name;
  std::function<bool(vk::GameObject&)> look;  // true when it found the contents
  friend void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }
};

class LookInto : public testing::TestWithParam<LookCase> {};

// Looking into a hidden stub builds it, creates nothing, and keeps the order for when it is shown.
TEST_P(LookInto, BuildsTheContentsInPlace) {
  Files f;
  vkt::TestWorld w({.assets = f.assets});
  w.engine().load_scene_now(0);
  vk::GameObject* h3 = hidden_child(w.engine(), 2);
  ASSERT_TRUE(h3->is_stub());
  hook_log().clear();
  EXPECT_TRUE(GetParam().look(*h3));
  EXPECT_FALSE(h3->is_stub());
  EXPECT_TRUE(hook_log().empty());
  EXPECT_EQ(w.engine().find("Hidden/H3/Cap"), nullptr);  // still hidden
  EXPECT_EQ(paths_with_tag(w.engine(), "Cap"), (std::vector<std::string>{"P1/Cap", "P2/Cap"}));
  EXPECT_EQ(show_and_update(w), kAuthoredUpdates);
  EXPECT_EQ(paths_with_tag(w.engine(), "Cap"), kAuthoredCaps);
}

INSTANTIATE_TEST_SUITE_P(
    Accessors, LookInto,
    testing::Values(
        LookCase{"FindChild", [](vk::GameObject& o) { return o.find_child("Cap") != nullptr; }},
        LookCase{"Children", [](vk::GameObject& o) { return o.children().size() == 1; }},
        LookCase{"Components", [](vk::GameObject& o) { return o.components().size() == 2; }},
        LookCase{"GetComponent", [](vk::GameObject& o) { return o.get_component<PathLog>() != nullptr; }},
        LookCase{"HiddenInChildren",
                 [](vk::GameObject& o) { return o.get_components_in_children<PathLog>(true).size() == 2; }},
        LookCase{"AddComponent",
                 [](vk::GameObject& o) {
                   o.add_component<vkt::Recorder>();
                   return o.components().size() == 3 && std::string_view(o.components()[0]->type_name()) == "PathLog";
                 }},
        LookCase{"NewChild",
                 [](vk::GameObject& o) {
                   vk::GameObject* extra = vk::engine().create_object("Extra", &o);
                   return o.children().size() == 2 && o.children()[1] == extra;
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// Searching hidden objects for a type no stub holds builds none; one a stub holds, or a base of it,
// builds those it must.
TEST(LazyBuild, SearchesIntoHiddenObjectsBuildOnlyStubsThatMayHoldTheType) {
  Files f;
  vkt::TestWorld w({.assets = f.assets});
  w.engine().load_scene_now(0);
  vk::GameObject* hidden = hidden_child(w.engine(), 0)->parent();
  EXPECT_EQ(hidden->get_component_in_children<vkt::Recorder>(true), nullptr);
  EXPECT_TRUE(hidden->get_components_in_children<vkt::Recorder>(true).empty());
  EXPECT_TRUE(hidden_child(w.engine(), 0)->is_stub());
  EXPECT_TRUE(hidden_child(w.engine(), 2)->is_stub());
  EXPECT_EQ(hidden->get_component_in_children<PathLog>(true)->game_object().name, "H1");
  EXPECT_TRUE(hidden_child(w.engine(), 2)->is_stub());  // found before it
  EXPECT_EQ(hidden->get_components_in_children<vk::Component>(true).size(), 9u);  // three posts, three each
  EXPECT_FALSE(hidden_child(w.engine(), 2)->is_stub());
}

TEST(LazyBuild, AStubRemovedUnbuiltOrBuiltOnItsWayOutLeavesNothing) {
  Files f;
  vkt::TestWorld w({.assets = f.assets});
  w.engine().load_scene_now(0);
  vk::GameObject* hidden = w.engine().roots()[1];
  ASSERT_EQ(hidden->name, "Hidden");
  w.engine().destroy(hidden);
  EXPECT_TRUE(hidden_child(w.engine(), 2)->find_child("Cap")->removal_pending());
  hook_log().clear();
  w.frames(1);
  EXPECT_EQ(w.engine().object_count(), 5u);  // P1 and P2 with their caps, the watcher
  EXPECT_EQ(w.engine().find("Watcher")->get_component<Pointer>()->target.get(), nullptr);
  EXPECT_EQ(hook_log().size(), 4u);  // updates only: nothing hidden was ever created
}

struct EagerCase {
  const char* name;
  std::function<void(json& scene, json& prefab)> change;
  friend void PrintTo(const EagerCase& c, std::ostream* os) { *os << c.name; }
};

class StaysEager : public testing::TestWithParam<EagerCase> {};

// H1 is built at load whenever waiting could change what it holds or hide an error in it.
TEST_P(StaysEager, BuildsAtLoad) {
  json scene = lazy_scene(), prefab = post_prefab();
  GetParam().change(scene, prefab);
  Files f(scene, prefab);
  vkt::TestWorld w({.assets = f.assets});
  w.engine().load_scene_now(0);
  EXPECT_FALSE(hidden_child(w.engine(), 0)->is_stub());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StaysEager,
    testing::Values(
        // The first instance of a prefab in the load is built, so its contents are checked.
        EagerCase{"FirstOfItsPrefab", [](json& s, json&) { s["objects"].erase(0); }},
        EagerCase{"ShownInstance", [](json& s, json&) { s["objects"][1]["active"] = true; }},
        EagerCase{"InstanceWithComponents",
                  [](json& s, json&) { s["objects"][1]["children"][0]["components"] = json::array({{{"type", "Recorder"}}}); }},
        EagerCase{"OverrideBelowTheRoot",
                  [](json& s, json&) { s["objects"][1]["children"][0]["override"] = {{"Cap", {{"tag", "Other"}}}}; }},
        EagerCase{"OverrideOfTheRootHeader",
                  [](json& s, json&) { s["objects"][1]["children"][0]["override"] = {{"", {{"tag", "Other"}}}}; }},
        EagerCase{"OverrideReachingFromTheSceneRoot",
                  [](json& s, json&) {
                    s["objects"][1]["children"][0]["override"] = {
                        {"", {{"components", {{"Pointer", {{"target", "Watcher"}}}}}}}};
                  }},
        // A reference out of the prefab could be gone or mean another object by the time it is shown.
        EagerCase{"PrefabReachesTheScene",
                  [](json&, json& p) {
                    p["components"].push_back({{"type", "Pointer"}, {"fields", {{"target", "/Watcher"}}}});
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

json root_override(json pointer_fields) { return {{"", {{"components", {{"Pointer", std::move(pointer_fields)}}}}}}; }

TEST(LazyBuild, AnOverrideOfRootFieldsIsCheckedAtLoadAndAppliedWhenBuilt) {
  json scene = lazy_scene();
  scene["objects"][1]["children"][2]["override"] = root_override({{"target", "../H1/Cap"}});
  Files f(scene);
  vkt::TestWorld w({.assets = f.assets});
  w.engine().load_scene_now(0);
  vk::GameObject* h1 = hidden_child(w.engine(), 0);
  vk::GameObject* h3 = hidden_child(w.engine(), 2);
  EXPECT_TRUE(h3->is_stub());
  EXPECT_FALSE(h1->is_stub());  // the override's reference reached into it
  auto* pointer = h3->get_component<Pointer>();
  EXPECT_EQ(pointer->target.get(), h1->find_child("Cap"));
  EXPECT_EQ(show_and_update(w), kAuthoredUpdates);
}

TEST(LazyBuild, ABadOverrideOfAHiddenStubIsRefusedAtLoad) {
  for (json bad : {json{{"target", "../NOWHERE"}}, json{{"speed", 1}}}) {
    json scene = lazy_scene();
    scene["objects"][1]["children"][2]["override"] = root_override(bad);
    Files f(scene);
    vkt::TestWorld w({.assets = f.assets});
    EXPECT_THROW(w.engine().load_scene_now(0), vk::SceneError) << bad;
  }
}

TEST(LazyBuild, ABadHiddenInstanceIsRefusedAtLoad) {
  json scene = lazy_scene();
  scene["objects"][1]["children"][2]["layer"] = 40;
  Files f(scene);
  vkt::TestWorld w({.assets = f.assets});
  try {
    w.engine().load_scene_now(0);
    FAIL() << "loaded";
  } catch (const vk::SceneError& e) {
    EXPECT_NE(std::string(e.what()).find("Hidden/H3: layer: expected 0-31"), std::string::npos) << e.what();
  }
}

}  // namespace
