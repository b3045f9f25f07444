#pragma once
// Driving scenes built on the real shared interface prefab and the real catalogue, with the real
// profile store in memory. Scene 2 is the repository's own file; the other driving scene indices
// are minimal scenes of the prefab alone (plus what a test adds), kept in a directory beside the
// real assets.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "harness/TestWorld.h"
#include "scene/GAME_MANAGER.h"

namespace vkt {

class SceneFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();

  // Loads the scene of that index now, as the game does at start-up.
  void load(int scene);
  // The real assets with scenes 1 and 3-6 replaced by the prefab, a car body and a puzzle screen.
  static std::string assets_dir();

  GAME_MANAGER& gm();
  vk::GameObject* ui(const std::string& path);  // below the prefab root
  bool shown(const std::string& path);          // the object itself is shown, as the scene manager reads it
  bool vignette();
  // Sources playing that clip right now (one-shots live until their clip ends).
  int playing(const std::string& clip);
  // Clicks the shown, interactable button bound to that GAME_MANAGER handler; false when none.
  bool press(const std::string& handler);
  void back_key();  // tapped between two frames, then one frame

  // A fresh world: engine, class-wide state, random seed and profile (one engine lives at a time).
  void restart(std::uint64_t seed = 1);

  std::unique_ptr<TestWorld> w = std::make_unique<TestWorld>(WorldOptions{.assets = assets_dir()});
};

}  // namespace vkt
