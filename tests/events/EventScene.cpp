#include "EventScene.h"

#include <filesystem>
#include <fstream>

#include "platform/core/Engine.h"
#include "profile/Prefs.h"
#include "profile/ProfileOps.h"

namespace vkt {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Returned by reference so that assets_dir() can fill the path and TearDownTestSuite() can clear
// it; an empty path means that no directory has been made yet.
fs::path& dir() {
  static fs::path d;
  return d;
}

json vec(vk::Vec3 v) { return json::array({v.x, v.y, v.z}); }

}  // namespace

json object(const std::string& name, const std::string& type, json fields, vk::Vec3 at) {
  return {{"name", name},
          {"position", vec(at)},
          {"components", json::array({{{"type", type}, {"fields", fields}}})}};
}

json zone(const std::string& name, const std::string& type, vk::Vec3 at, json fields) {
  json o = object(name, type, fields, at);
  o["components"].push_back(
      {{"type", "BoxCollider"}, {"fields", {{"size", {4, 3, 4}}, {"is_trigger", true}}}});
  return o;
}

std::string EventScene::assets_dir() {
  if (!dir().empty()) return dir().string();
  // The process id keeps test programs that run at the same time apart; a directory left under the
  // same id is removed first.
  dir() = fs::temp_directory_path() / ("velkor-event-assets-" + std::to_string(::getpid()));
  fs::remove_all(dir());
  fs::create_directories(dir() / "scenes");
  // Everything except scenes is linked, not copied. A link to scenes as well would make load()
  // delete and write files in the real assets.
  for (const auto& entry : fs::directory_iterator(asset_dir()))
    if (entry.path().filename() != "scenes")
      fs::create_symlink(entry.path(), dir() / entry.path().filename());
  return dir().string();
}

void EventScene::TearDownTestSuite() {
  std::error_code ec;
  // The error_code form reports a failed removal without throwing, and removing a link leaves its
  // target alone.
  fs::remove_all(dir(), ec);
  // Without this, a later suite in the same process would take the removed directory for a ready
  // one.
  dir().clear();
}

void EventScene::seed_families() {
  for (const auto& f : profile::kFamilies) {
    // A family already marked is skipped, so calling this again in a test keeps the levels opened
    // since.
    if (prefs::get_int(f.seeded) == 1) continue;
    profile::seed_family(f);
    prefs::set_int(f.seeded, 1);
  }
}

void EventScene::load(int index, json objects) {
  json car = {
      {"name", "CAR"},
      {"tag", "PLAYER"},
      {"components", json::array({{{"type", "Rigidbody"}, {"fields", {{"use_gravity", false}}}},
                                  {{"type", "BoxCollider"}, {"fields", {{"size", {1.6, 1.4, 3.9}}}}}})}};
  objects.push_back(car);
  objects.push_back({{"prefab", "DRIVING_UI"}});
  // Scenes from earlier loads go first, so the directory holds just the one loaded now.
  for (const auto& entry : fs::directory_iterator(dir() / "scenes")) fs::remove(entry.path());
  // The stream is a temporary that closes at the end of the statement, so the file is complete on
  // disk before the engine reads it.
  std::ofstream(dir() / "scenes" / (std::to_string(index) + "_event.json"))
      << json{{"name", "event"}, {"objects", objects}}.dump(1);
  w->engine().load_scene_now(index);
}

void EventScene::start_run() {
  gm().CLOSE_SMS();
  while (GAME_MANAGER::start__race_timer <= 3.5f) w->frames(1);
}

void EventScene::drive_to(vk::Vec3 at, int frames) {
  car()->transform().set_position(at);
  w->frames(frames);
}

void EventScene::restart() {
  // The old world is destroyed before the new one is built; assigning alone would have both alive
  // for a moment, sharing the class-wide state.
  w.reset();
  w = std::make_unique<TestWorld>(WorldOptions{.assets = assets_dir()});
}

vk::GameObject* EventScene::car() { return w->object("CAR"); }

GAME_MANAGER& EventScene::gm() {
  auto* g = w->engine().find_component<GAME_MANAGER>();
  EXPECT_NE(g, nullptr);
  return *g;
}

bool EventScene::shown(const std::string& path) {
  vk::GameObject* o = w->object("DRIVING_UI/" + path);
  EXPECT_NE(o, nullptr) << path;
  // A wrong path fails the test with its name and counts as hidden, without reading through a null
  // pointer.
  return o && o->active_self();
}

}  // namespace vkt
