/*
 * Runs scene tests on a temporary asset folder that links to the real assets but holds small
 * generated scenes in place of the driving ones. The folder is built on the first request and
 * shared until the suite is torn down. restart() builds a world on it, load() picks a scene by
 * number, and the remaining helpers look into that world or act on it as a player would.
 */
#include "SceneFixture.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

namespace vkt {
namespace fs = std::filesystem;

namespace {

// An empty path means that the folder is not built; assets_dir() and the teardown both depend on
// this.
fs::path& dir() {
  static fs::path d;
  return d;
}

// The prefab behind a painted box standing in for the car body and a hidden puzzle screen.
nlohmann::json driving_scene(const std::string& name) {
  using nlohmann::json;
  json car = {
      {"name", "CAR"},
      {"components",
       json::array({{{"type", "MeshRenderer"}, {"fields", {{"mesh", "box"}, {"material", "WHEEL"}}}}})}};
  json puzzle = {{"name", "PUZZLE"}, {"active", false}};
  // The override fills the manager's fields by object name, so "CAR" and "PUZZLE" must match the
  // objects above.
  json prefab = {{"prefab", "DRIVING_UI"},
                 {"override",
                  {{"GAME_MANAGER",
                    {{"components", {{"GAME_MANAGER", {{"CAR_OBJ", "CAR"}, {"PUZZLE_IMG", "PUZZLE"}}}}}}}}}};
  return {{"name", name}, {"objects", json::array({car, puzzle, prefab})}};
}

}  // namespace

std::string SceneFixture::assets_dir() {
  if (!dir().empty()) return dir().string();
  // The process id keeps test processes running at the same time out of each other's folders.
  dir() = fs::temp_directory_path() / ("velkor-scene-assets-" + std::to_string(::getpid()));
  fs::remove_all(dir());
  fs::create_directories(dir() / "scenes");
  const fs::path real = asset_dir();
  // "scenes" must be a real directory: through a link, the generated files would be written into
  // the real assets.
  for (const auto& entry : fs::directory_iterator(real))
    if (entry.path().filename() != "scenes")
      fs::create_symlink(entry.path(), dir() / entry.path().filename());
  for (const char* file : {"0_menu.json", "2_parking.json"})
    fs::create_symlink(real / "scenes" / file, dir() / "scenes" / file);
  const std::pair<int, const char*> scenes[] = {
      {1, "world"}, {3, "race"}, {4, "drift"}, {5, "drag"}, {6, "rally"}};
  for (const auto& [index, name] : scenes)
    std::ofstream(dir() / "scenes" / (std::to_string(index) + "_" + name + ".json"))
        << driving_scene(name).dump(1);
  return dir().string();
}

void SceneFixture::SetUpTestSuite() { assets_dir(); }

void SceneFixture::TearDownTestSuite() {
  std::error_code ec;
  // Removes the links, not what they point to; the error code keeps a failed cleanup from
  // throwing.
  fs::remove_all(dir(), ec);
  dir().clear();
}

void SceneFixture::restart(std::uint64_t seed) {
  // Destroys the old world before the new one is built, so the two never exist side by side.
  w.reset();
  w = std::make_unique<TestWorld>(WorldOptions{.assets = assets_dir(), .seed = seed});
}

void SceneFixture::load(int scene) { w->engine().load_scene_now(scene); }

GAME_MANAGER& SceneFixture::gm() {
  GAME_MANAGER* g = w->engine().find_component<GAME_MANAGER>();
  EXPECT_NE(g, nullptr);
  return *g;
}

vk::GameObject* SceneFixture::ui(const std::string& path) {
  vk::GameObject* o = w->object("DRIVING_UI/" + path);
  EXPECT_NE(o, nullptr) << path;
  return o;
}

bool SceneFixture::shown(const std::string& path) {
  vk::GameObject* o = ui(path);
  // Looks at the object's own flag, so a hidden parent does not count.
  return o && o->active_self();
}

bool SceneFixture::vignette() { return gm().EFFFECT1->enabled(); }

int SceneFixture::playing(const std::string& clip) {
  int n = 0;
  for (vk::AudioSource* s : vk::AudioService::get().sources())
    if (s->is_playing() && s->playing_clip() && s->playing_clip()->name == clip) ++n;
  return n;
}

// Clicks the first interactable button bound to the handler and returns false if there is none.
bool SceneFixture::press(const std::string& handler) {
  for (vk::Button* b : w->engine().find_components<vk::Button>())
    for (const vk::HandlerBinding& binding : b->on_click)
      if (binding.component == "GAME_MANAGER" && binding.handler == handler && b->is_interactable())
        return b->click();
  return false;
}

void SceneFixture::back_key() {
  vk::Input::get().tap_key("escape");
  // The tap takes effect in the frame run here.
  w->frames(1);
}

}  // namespace vkt
