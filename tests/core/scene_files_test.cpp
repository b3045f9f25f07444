#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <fstream>
#include <map>

#include "Recorder.h"
#include "harness/TestWorld.h"
#include "platform/core/AssetDb.h"
#include "platform/core/SceneBuilder.h"

using nlohmann::json;
using testing::HasSubstr;
using vkt::hook_log;

namespace {

// Carries one field of each kind the loader has to read: numbers, a vector, object and component
// references, an asset, handler bindings and a list of structs.
class Holder : public vk::Component {
  VK_COMPONENT(Holder)
  int count = 0;
  float speed = 1;
  vk::Vec3 offset;
  vk::Ref<vk::GameObject> target;
  vk::Ref<vkt::Recorder> recorder;
  vk::ClipRef clip;
  std::vector<vk::HandlerBinding> on_click;
  // A nested struct needs only its own fields() to be read from a list. Errors inside it carry the
  // index, as in "Holder.gears[0].ratio".
  struct Gear {
    float ratio = 1;
    int top = 0;
    void fields(vk::FieldVisitor& v) {
      v("ratio", ratio);
      v("top", top);
    }
  };
  std::vector<Gear> gears;
  // Makes a second Holder on the same object an error, which the duplicate_unique_component case
  // relies on.
  static constexpr bool kUnique = true;
  void fields(vk::FieldVisitor& v) override {
    // The strings are the keys used in the scene files, so renaming one means changing the JSON
    // and the expected messages too.
    v("count", count);
    v("speed", speed);
    v("offset", offset);
    v("target", target);
    v("recorder", recorder);
    v("clip", clip);
    v("on_click", on_click);
    v("gears", gears);
  }
};
VK_REGISTER(Holder);

void write(const std::filesystem::path& p, const json& j) {
  std::filesystem::create_directories(p.parent_path());
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before a world reads it.
  std::ofstream(p) << j.dump(1);
}

json holder_fields() {
  // The two reference styles lead to the same object: "A/B" is a path from the scene root, "./B"
  // starts at the object that holds the field.
  return {{"count", 3},
          {"speed", 2.5},
          {"offset", {1, 2, 3}},
          {"target", "A/B"},
          {"recorder", "./B"},
          {"clip", "CLICK"},
          {"on_click", json::array({{{"target", "A/B"}, {"component", "Recorder"}, {"handler", "ADD"}, {"arg", 5}}})},
          {"gears", json::array({{{"ratio", 3.5}, {"top", 40}}})}};
}

json good_scene() {
  // json::array is spelled out for lists because nlohmann turns a braced list of string and value
  // pairs into an object.
  json b = {{"name", "B"}, {"components", json::array({{{"type", "Recorder"}, {"fields", {{"label", "B"}}}}})}};
  json a = {{"name", "A"},
            {"position", {0, 1, 0}},
            {"components", json::array({{{"type", "Holder"}, {"fields", holder_fields()}}})},
            {"children", json::array({b})}};
  // The override is keyed by a path inside the prefab and changes only the instance, here hiding
  // its Lid.
  json inst = {{"prefab", "crate"},
               {"name", "Crate1"},
               {"position", {5, 0, 0}},
               {"override", {{"Lid", {{"active", false}}}}}};
  return {{"objects", json::array({a, inst})}};
}

// "Lid" is written without the crate's name, since an instance can have any name and its
// references must stay inside it. The Holder fields left out here must be accepted as absent.
json crate_prefab() {
  json lid = {{"name", "Lid"}, {"components", json::array({{{"type", "Recorder"}, {"fields", {{"label", "lid"}}}}})}};
  return {{"name", "crate"},
          {"components", json::array({{{"type", "Holder"}, {"fields", {{"target", "Lid"}, {"recorder", "Lid"}}}}})},
          {"children", json::array({lid})}};
}

// dir is declared before assets, which is computed from it. Tests create this before the world, so
// it is destroyed after it.
struct Files {
  vkt::TempDir dir;
  std::filesystem::path assets = dir / "assets";
  explicit Files(const json& scene = good_scene()) {
    write(assets / "sounds.json", {{"clips", {{"CLICK", {{"length", 0.1}}}}}});
    write(assets / "prefabs" / "crate.json", crate_prefab());
    // The number before the underscore is the scene index given to load_scene_now().
    write(assets / "scenes" / "0_test.json", scene);
  }
};

TEST(SceneFiles, BuildObjectsFieldsReferencesAndBindings) {
  Files f;
  vkt::TestWorld w({.assets = f.assets});
  w.engine().load_scene_now(0);
  vk::GameObject* a = w.engine().find("A");
  ASSERT_NE(a, nullptr);
  auto* h = a->get_component<Holder>();
  EXPECT_EQ(h->count, 3);
  EXPECT_FLOAT_EQ(h->speed, 2.5f);
  EXPECT_EQ(h->offset, (vk::Vec3{1, 2, 3}));
  EXPECT_EQ(h->target.get(), w.engine().find("A/B"));
  EXPECT_EQ(h->recorder.get(), w.engine().find("B")->get_component<vkt::Recorder>());
  EXPECT_EQ(h->clip.name, "CLICK");
  ASSERT_EQ(h->gears.size(), 1u);
  EXPECT_FLOAT_EQ(h->gears[0].ratio, 3.5f);
  EXPECT_EQ(h->gears[0].top, 40);
  hook_log().clear();
  // The binding finds the Recorder on A/B, labelled "B", and passes it the stored argument 5,
  // hence "B:ADD 5".
  ASSERT_TRUE(h->on_click[0].invoke());
  EXPECT_EQ(hook_log(), std::vector<std::string>{"B:ADD 5"});

  vk::GameObject* crate = w.engine().find("Crate1");
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->transform().position(), (vk::Vec3{5, 0, 0}));
  EXPECT_FALSE(crate->find_child("Lid")->active_self());
  // The reference resolves even though the override has hidden its target.
  EXPECT_EQ(crate->get_component<Holder>()->target.get(), crate->find_child("Lid"));
}

TEST(SceneFiles, PrefabInstancesResolveTheirOwnReferences) {
  Files f;
  vkt::TestWorld w({.assets = f.assets});
  w.engine().load_scene_now(0);
  vk::GameObject* one = w.engine().instantiate("crate", {1, 0, 0}, vk::Quat::euler(0, 90, 0));
  vk::GameObject* two = w.engine().instantiate("crate", {2, 0, 0}, vk::Quat::identity());
  // Both instances hold the same text "Lid", so a search of the whole scene would give them the
  // same object; each must find its own child.
  EXPECT_EQ(one->get_component<Holder>()->target.get(), one->find_child("Lid"));
  EXPECT_EQ(two->get_component<Holder>()->target.get(), two->find_child("Lid"));
  // A turn of 90 degrees about y carries the forward axis from +z to +x.
  EXPECT_NEAR(one->transform().forward().x, 1.0f, 1e-5f);
  // The override on Crate1 must not have leaked into the prefab that later instances are made
  // from.
  EXPECT_TRUE(one->find_child("Lid")->active_in_hierarchy());
}

// What a window would show before a requested load: the old scene, as it stands at the frame's end.
class LoadWatcher : public vk::Service {
  void before_scene_load() override {
    hook_log().push_back(vk::engine().find("B") ? "before load, B shown" : "before load, no B");
  }
};

TEST(SceneFiles, ReloadDestroysTheOldSceneThenCreatesTheNew) {
  Files f;
  vkt::TestWorld w({.assets = f.assets});
  w.engine().install(std::make_unique<LoadWatcher>());
  w.engine().load_scene_now(0);
  w.frames(1);
  EXPECT_THAT(hook_log(), testing::Not(testing::Contains(HasSubstr("before load"))));
  hook_log().clear();
  w.engine().load_scene(0);
  EXPECT_TRUE(hook_log().empty());  // deferred to the end of the frame
  w.frames(2);
  // The hidden lid was never created, so it is not destroyed either.
  std::vector<std::string> expected = {"B:update", "B:late",   "before load, B shown", "B:disable", "B:destroy",
                                       "B:create", "B:enable", "B:start",              "B:update",  "B:late"};
  EXPECT_EQ(hook_log(), expected);
}

struct BadCase {
  const char* name;
  std::function<void(json&)> spoil;
  std::vector<std::string> message;  // parts the message must hold
  friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
};

// Returns a reference into the scene, so edits reach the document itself. The indexes follow
// good_scene(), where A is the first object and Holder its first component; a mutable operator[]
// would silently add a missing key.
json& holder(json& scene) { return scene["objects"][0]["components"][0]["fields"]; }

class BadScene : public testing::TestWithParam<BadCase> {};

TEST_P(BadScene, IsRefusedWithFileObjectAndField) {
  // A fresh copy for each case, so one spoiled value is the only difference from a scene that
  // loads.
  json scene = good_scene();
  GetParam().spoil(scene);
  Files f(scene);
  vkt::TestWorld w({.assets = f.assets});
  try {
    w.engine().load_scene_now(0);
    // Reached only when nothing was thrown. An exception of another type passes the handler below
    // and GoogleTest reports it as a failure.
    FAIL() << "loaded a bad scene";
  } catch (const vk::SceneError& e) {
    for (const std::string& part : GetParam().message) EXPECT_THAT(e.what(), HasSubstr(part));
  }
}

// Each case breaks one thing and lists the file, object path, field or reason that the message
// must contain. The misspelt keys are deliberate: they must be refused, not ignored, or a typing
// error would leave a default in place unnoticed.
INSTANTIATE_TEST_SUITE_P(
    Errors, BadScene,
    testing::Values(
        BadCase{"unknown_type",
                [](json& s) { s["objects"][0]["children"][0]["components"][0]["type"] = "Nope"; },
                {"0_test.json", "A/B", "unknown component type \"Nope\""}},
        BadCase{"unknown_field", [](json& s) { holder(s)["cuont"] = 1; }, {"0_test.json", "A: Holder.cuont", "unknown field"}},
        BadCase{"wrong_type", [](json& s) { holder(s)["count"] = "three"; }, {"A: Holder.count", "expected an integer"}},
        BadCase{"wrong_nested_type", [](json& s) { holder(s)["gears"][0]["ratio"] = true; },
                {"Holder.gears[0].ratio", "expected a number"}},
        BadCase{"dangling_reference", [](json& s) { holder(s)["target"] = "A/Missing"; },
                {"A: Holder.target", "dangling reference \"A/Missing\""}},
        BadCase{"reference_without_component", [](json& s) { holder(s)["recorder"] = "A"; },
                {"Holder.recorder", "has no Recorder component"}},
        BadCase{"duplicate_unique_component",
                [](json& s) { s["objects"][0]["components"].push_back({{"type", "Holder"}}); },
                {"A", "duplicate Holder"}},
        BadCase{"unknown_asset", [](json& s) { holder(s)["clip"] = "BANG"; }, {"Holder.clip", "unknown clips asset \"BANG\""}},
        BadCase{"unknown_handler", [](json& s) { holder(s)["on_click"][0]["handler"] = "NOPE"; },
                {"Holder.on_click[0]", "Recorder has no handler \"NOPE\""}},
        BadCase{"handler_argument_type", [](json& s) { holder(s)["on_click"][0]["arg"] = "five"; },
                {"Holder.on_click[0]", "expected an integer"}},
        BadCase{"handler_missing_argument", [](json& s) { holder(s)["on_click"][0].erase("arg"); },
                {"Holder.on_click[0]", "takes an integer"}},
        BadCase{"unknown_object_key", [](json& s) { s["objects"][0]["postion"] = {0, 0, 0}; },
                {"0_test.json: A", "unknown key \"postion\""}},
        BadCase{"bad_override_path", [](json& s) { s["objects"][1]["override"] = {{"Nope", {{"active", false}}}}; },
                {"Crate1", "no object \"Nope\""}},
        BadCase{"unknown_prefab", [](json& s) { s["objects"][1]["prefab"] = "barrel"; },
                {"no prefab \"barrel\""}}),
    [](const testing::TestParamInfo<BadCase>& i) { return i.param.name; });

TEST(SceneFiles, MissingOrMalformedFilesAreClearErrors) {
  Files f;
  std::ofstream(f.assets / "scenes" / "2_broken.json") << "{ \"objects\": [ ";
  // Opening the world succeeds with the broken file present, so a scene is parsed when it is
  // loaded.
  vkt::TestWorld w({.assets = f.assets});
  EXPECT_THROW(
      {
        try {
          w.engine().load_scene_now(3);
        } catch (const vk::SceneError& e) {
          // EXPECT_THROW checks only the type, so the text is checked here and the exception is
          // thrown on for the outer check.
          EXPECT_THAT(e.what(), HasSubstr("no scene file for scene 3"));
          throw;
        }
      },
      vk::SceneError);
  try {
    w.engine().load_scene_now(2);
    FAIL();
  } catch (const vk::SceneError& e) {
    EXPECT_THAT(e.what(), HasSubstr("2_broken.json: not valid JSON"));
  }
}

// Settings files are read with the catalogues: a malformed one stops the start, naming it; one
// that is not there is named when asked for.
TEST(SceneFiles, ConfigFilesAreReadAtTheStartAndAMissingOneIsNamed) {
  Files f;
  write(f.assets / "config" / "links.json", {{"site", "https://example.org"}});
  const vk::AssetDb assets(f.assets);
  EXPECT_EQ(assets.config("links").at("site"), "https://example.org");
  try {
    assets.config("services");
    FAIL();
  } catch (const vk::SceneError& e) {
    EXPECT_THAT(e.what(), HasSubstr("config/services.json: missing"));
  }
  std::ofstream(f.assets / "config" / "links.json") << "{ \"site\": ";
  try {
    vk::AssetDb broken(f.assets);
    FAIL();
  } catch (const vk::SceneError& e) {
    EXPECT_THAT(e.what(), HasSubstr("links.json: not valid JSON"));
  }
}

// Text the JSON library cannot hold or that is built to exhaust the stack: refused with a message
// naming the file and where in it, never an exception of the library or a crash.
TEST(SceneFiles, OutOfRangeAndDeeplyNestedTextIsRefused) {
  const std::string zeros = "1" + std::string(400, '0');
  auto holder_with = [](const std::string& fields) {
    return R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": {)" + fields + "}}]}]}";
  };
  auto nested = [](int levels, const std::string& open, const std::string& inner, const std::string& close) {
    std::string s;
    for (int i = 0; i < levels; ++i) s += open;
    s += inner;
    for (int i = 0; i < levels; ++i) s += close;
    return s;
  };
  // A chain of 200 objects whose innermost object places the chain of the next prefab.
  auto chain = [&](const std::string& inner) {
    return nested(200, R"({"name": "L", "children": [)", inner, "]}");
  };
  struct Case {
    std::string scene, message;
    std::map<std::string, std::string> prefabs;
  } cases[] = {
      {holder_with(R"("speed": 1e309)"), "0_test.json: A: components[0].fields.speed: number out of range: 1e309"},
      {R"({"objects": [{"name": "A", "position": [0, -1e309, 0]}]})", "0_test.json: A: position[1]: number out of range"},
      {holder_with(R"("count": )" + zeros), "A: components[0].fields.count: number out of range: 1000"},
      {holder_with(R"("count": 5000000000)"), "0_test.json: A: Holder.count: integer out of range"},
      {holder_with(R"("speed": 1e300)"), "0_test.json: A: Holder.speed: number out of range"},
      {R"({"objects": [{"name": "A", "layer": 4294967297}]})", "0_test.json: A: layer: expected 0-31"},
      {R"({"objects": [)" + nested(20000, R"({"children": [)", "{}", "]}") + "]}", "nested deeper than 1024 levels"},
      {holder_with(R"("offset": )" + nested(100, "[", "", "]")), "A: Holder.fields: a value nested deeper than 64"},
      {R"({"objects": [{"prefab": "one"}]})", "objects nested deeper than 256 levels",
       {{"one", chain(R"({"prefab": "two"})")}, {"two", chain("{}")}}},
      {R"({"objects": [{"prefab": "one"}]})", "prefabs/one.json: L/L: components[0].fields.speed: number out of range",
       {{"one", R"({"name": "L", "children": [{"name": "L", "components": [{"type": "Holder", "fields": {"speed": -1e999}}]}]})"}}},
  };
  for (const Case& c : cases) {
    Files f;
    std::ofstream(f.assets / "scenes" / "0_test.json") << c.scene;
    for (const auto& [name, text] : c.prefabs) std::ofstream(f.assets / "prefabs" / (name + ".json")) << text;
    vkt::TestWorld w({.assets = f.assets});
    try {
      w.engine().load_scene_now(0);
      ADD_FAILURE() << "loaded " << c.scene.substr(0, 80);
    } catch (const vk::SceneError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.message));
    }
  }
}

// Found by fuzzing the catalogues: an engine whose catalogue threw stayed current, so the next
// engine of the process asserted.
TEST(SceneFiles, AnEngineWhoseCatalogueFailsIsNotLeftCurrent) {
  vkt::TempDir dir;
  std::ofstream(dir / "bad.json") << R"({"clips": 5})";
  EXPECT_THROW(vk::Engine{dir.path()}, vk::SceneError);
  EXPECT_FALSE(vk::Engine::exists());
  vk::Engine next{""};
  EXPECT_TRUE(vk::Engine::exists());
}

TEST(ClassState, ResetRestoresProgramStartValues) {
  vkt::TestWorld w({.real_assets = false});
  vk::GameObject* o = w.engine().create_object("X");
  vkt::Recorder::CLASS_COUNTER = 99;
  vkt::Recorder::CLASS_NAME = "changed";
  vkt::Recorder::CLASS_REF = o;
  json v;
  ASSERT_TRUE(vk::read_class_field("Recorder", "CLASS_COUNTER", v));
  EXPECT_EQ(v, 99);
  std::string error;
  EXPECT_TRUE(vk::write_class_field("Recorder", "CLASS_COUNTER", 5, error));
  EXPECT_EQ(vkt::Recorder::CLASS_COUNTER, 5);
  // A value of the wrong type is refused through the return value and the error text, not with an
  // exception.
  EXPECT_FALSE(vk::write_class_field("Recorder", "CLASS_COUNTER", "x", error));
  EXPECT_THAT(error, HasSubstr("expected an integer"));
  EXPECT_FALSE(vk::write_class_field("Recorder", "NOPE", 1, error));
  vk::reset_class_state();
  EXPECT_EQ(vkt::Recorder::CLASS_COUNTER, 7);
  EXPECT_EQ(vkt::Recorder::CLASS_NAME, "start");
  // Resetting a reference gives null, its state at program start, although the object still
  // exists.
  EXPECT_FALSE(vkt::Recorder::CLASS_REF);
}

}  // namespace

namespace {

// A class-wide field changed before any engine or reset exists must still reset to the value
// the program started with.
TEST(ClassState, DefaultsAreThoseOfProgramStartNotOfTheFirstReset) {
  vkt::Recorder::CLASS_COUNTER = 123;
  // If the defaults were first captured by this call, 123 would be kept as the start value and the
  // check would fail.
  vk::reset_class_state();
  EXPECT_EQ(vkt::Recorder::CLASS_COUNTER, 7);
}

}  // namespace
