#pragma once
// Event scenes for tests: the real driving interface prefab and catalogue, the event components a
// test lists, and a stand-in player car (a box body tagged "PLAYER", without gravity) that a test
// moves through the trigger zones. Scene files are written per test into a directory beside the
// real assets.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "harness/TestWorld.h"
#include "scene/GAME_MANAGER.h"

namespace vkt {

// A scene object with one component and its fields, at a position.
nlohmann::json object(const std::string& name, const std::string& type,
                      nlohmann::json fields = nlohmann::json::object(), vk::Vec3 at = {});
// A box trigger zone carrying an event component, 4 m wide, at a position.
nlohmann::json zone(const std::string& name, const std::string& type, vk::Vec3 at,
                    nlohmann::json fields = nlohmann::json::object());

class EventScene : public ::testing::Test {
 protected:
  static void TearDownTestSuite();

  // The level keys as the level buttons leave them on a fresh profile: levels 1, 13, 25 open.
  static void seed_families();
  // Writes scene <index> of the prefab, the car at the origin and these objects, and loads it.
  void load(int index, nlohmann::json objects);
  // Closes the briefing and runs the countdown until the controls are free (3.5 s).
  void start_run();
  // Moves the car to a point at rest and runs a few frames, so triggers see it.
  void drive_to(vk::Vec3 at, int frames = 3);
  // A fresh world: engine, class-wide state and profile.
  void restart();
  vk::GameObject* car();
  GAME_MANAGER& gm();
  bool shown(const std::string& prefab_path);  // below the driving interface

  std::unique_ptr<TestWorld> w = std::make_unique<TestWorld>(WorldOptions{.assets = assets_dir()});

 private:
  static std::string assets_dir();
};

}  // namespace vkt
