#include "app/web/Browser.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/ProfileTool.h"
#include "app/Selector.h"
#include "app/WindowMode.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/Device.h"
#include "platform/services/ProfileStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace app {
namespace {

struct Running {
  vk::Engine* engine = nullptr;
  WindowMode* window = nullptr;
  vk::ProfileStore* store = nullptr;
};
Running running;

void frame() {
  Running& r = running;
  if (r.engine->quit_requested() || r.window->closed()) {
    if (r.store->dirty()) r.store->save();
    vk::log::event("quit");
    emscripten_cancel_main_loop();
    EM_ASM({ if (Module.onQuit) Module.onQuit(); });
    return;
  }
  r.window->frame(*r.engine);
}

nlohmann::json rect(vk::Engine& e, const std::string& selector) {
  std::string why, as_button;
  vk::GameObject* o = select_object(e, selector, why);
  if (!o)
    if (vk::Button* b = select_button(e, selector, as_button)) o = &b->game_object();  // "Type.HANDLER"
  if (!o) return {{"error", why}};
  auto* rt = o->get_component<vk::RectTransform>();
  if (!rt || !o->active_in_hierarchy()) return nullptr;
  // The UI's pixels count up from the bottom left; the page's from the top left.
  const vk::Rect r = rt->screen_rect();
  const vk::Vec2 s = vk::screen_size();
  return {{"x", r.min.x / s.x}, {"y", 1 - r.max.y / s.y}, {"w", (r.max.x - r.min.x) / s.x}, {"h", (r.max.y - r.min.y) / s.y}};
}

nlohmann::json query(const std::string& what) {
  if (!running.engine) return {{"error", "the game is not running yet"}};
  vk::Engine& e = *running.engine;
  const size_t space = what.find(' ');
  const std::string verb = what.substr(0, space), arg = space == std::string::npos ? "" : what.substr(space + 1);
  std::string why;
  if (verb == "scene") return e.scene_index();
  if (verb == "rect") return rect(e, arg);
  if (verb == "position") {
    vk::GameObject* o = select_object(e, arg, why);
    if (!o) return {{"error", why}};
    const vk::Vec3 p = o->transform().position();
    return {p.x, p.y, p.z};
  }
  if (verb == "field") {
    nlohmann::json v;
    if (read_field(e, arg, v, why)) return v;
    return {{"error", why}};
  }
  if (verb == "key") {
    if (auto v = read_profile_value(*running.store, arg, why)) return *v;
    return {{"error", why}};
  }
  return {{"error", "unknown query \"" + what + "\""}};
}

}  // namespace

void run_in_browser(vk::Engine& engine, WindowMode& window, vk::ProfileStore& store) {
  running = {&engine, &window, &store};
  emscripten_set_main_loop(frame, 0, 1);
  __builtin_unreachable();
}

void persist_saves(vk::ProfileStore& store) {
  store.set_on_saved([] { EM_ASM({ Module.persistProfile(); }); });
}

}  // namespace app

extern "C" EMSCRIPTEN_KEEPALIVE const char* velkor_query(const char* what) {
  static std::string answer;
  answer = app::query(what).dump();
  return answer.c_str();
}
