// velkor: the game. Window mode by default; --headless for tests, bots and CI; `velkor profile`
// to read and edit the player's profile.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <stdexcept>

#include "Options.h"
#include "ProfileTool.h"
#include "Script.h"
#include "WindowMode.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneBuilder.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/Services.h"
#ifdef __EMSCRIPTEN__
#include "platform/services/web/WebDevice.h"
#include "app/web/Browser.h"
#else
#include "platform/services/DesktopDevice.h"
#endif

namespace {

constexpr int kDataError = 2;

std::filesystem::path profile_path(const app::Options& o) {
  return o.profile.empty() ? vk::default_profile_path() : o.profile;
}

// Runs frames until n are done (n < 0: until the game quits or the window closes). Headless
// frames last dt; the window mode paces its own.
void run(vk::Engine& engine, long n, float dt, app::WindowMode* window) {
  for (long i = 0; (n < 0 || i < n) && !engine.quit_requested() && !(window && window->closed()); ++i)
    window ? window->frame(engine) : engine.step_frame(dt);
}

long frames_to_run(const app::Options& o) {
  if (o.frames) return *o.frames;
  if (o.seconds) return static_cast<long>(*o.seconds / o.dt + 0.5);
  return -1;
}

// Plays headless (window null) or in the window.
int play(const app::Options& o, app::WindowMode* window) {
  vk::ProfileStore store(profile_path(o));
  vk::LocalGameServices games(store, o.offline);
#ifdef __EMSCRIPTEN__
  vk::WebDevice device(o.offline);
  app::persist_saves(store);
#else
  vk::DesktopDevice device(o.offline, !window);
#endif
  vk::services() = vk::Services{&store, &games, &device};
  vk::Random::seed(o.seed.value_or(
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())));
  long frames = 0;
  double seconds = 0;
  int status = 0;
  {
    vk::Engine engine(o.assets.empty() ? std::filesystem::path(VELKOR_ASSET_DIR) : o.assets);
    std::optional<app::Script> script;
    if (!o.script.empty()) script.emplace(o.script, o.dt);
    if (!script || !script->starts_with_scene()) engine.load_scene_now(o.scene);
    if (script) {
      for (long n;
           !engine.quit_requested() && !(window && window->closed()) && (n = script->next(engine)) >= 0;)
        run(engine, n, o.dt, window);
    } else {
#ifdef __EMSCRIPTEN__
      if (window && frames_to_run(o) < 0) app::run_in_browser(engine, *window, store);
#endif
      run(engine, frames_to_run(o), o.dt, window);
    }
    if (window && !window->finish(engine)) status = kDataError;
    if (engine.quit_requested()) vk::log::event("quit");
    frames = engine.clock().frame_count;
    seconds = engine.clock().realtime;
  }
  // Like the engine's own preferences, writes not yet saved are flushed at a clean exit.
  if (store.dirty()) store.save();
  char line[96];
  std::snprintf(line, sizeof line, "frames %ld time %g", frames, seconds);
  vk::log::event(line);
  vk::services() = vk::Services{};
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  app::Options o;
  try {
    o = app::parse_options(argc, argv);
  } catch (const app::UsageError& e) {
    if (!e.message.empty()) std::cerr << "velkor: " << e.message << "\n";
    std::cerr << app::kUsage;
    return e.message.empty() ? 0 : kDataError;
  }
  if (!o.profile_command.empty()) {
    return app::run_profile_command(profile_path(o), o.profile_command);
  }
  vk::log::set_events_enabled(o.log_events);
  std::optional<app::WindowMode> window;
  try {
    if (!o.headless) window.emplace(o);
  } catch (const std::runtime_error& e) {
    std::cerr << "velkor: " << e.what() << " (use --headless to play without a window)\n";
    return kDataError;
  }
  try {
    return play(o, window ? &*window : nullptr);
  } catch (const vk::SceneError& e) {
    std::cerr << "velkor: " << e.what() << "\n";
    return kDataError;
  } catch (const app::ScriptError& e) {
    std::cerr << "velkor: " << e.message << "\n";
    return e.status;
  } catch (const std::runtime_error& e) {  // the window's renderer or sound fell short
    std::cerr << "velkor: " << e.what() << "\n";
    return kDataError;
  }
}
