#pragma once
// A small world for tests: a fresh engine on the real assets (or on none), class-wide state back
// at program start, a seeded random generator, and an in-memory or on-disk profile store.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
// The desktop services, so tests can set what a window or the service would report.
#include "platform/services/DesktopDevice.h"
#include "platform/services/LocalGameServices.h"

namespace vk {
class ProfileStore;
}  // namespace vk

namespace vkt {

std::filesystem::path source_dir();
std::filesystem::path asset_dir();  // the repository's assets/

// A temporary directory removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Wall-clock bounds stretch this much in sanitizer builds, which run several times slower.
double slow_factor();

// The repository's assets/ with some scene files replaced: scene index -> the file to load in its
// place (a test scene). Symbolic links in a temporary directory, removed with the object.
class AssetOverlay {
 public:
  explicit AssetOverlay(const std::vector<std::pair<int, std::filesystem::path>>& scenes);
  const std::filesystem::path& path() const { return dir_.path(); }

 private:
  TempDir dir_;
};

// The real assets with the driving sandbox (assets/sandbox/1_sandbox.json) as scene 1.
const std::filesystem::path& sandbox_assets();

struct WorldOptions {
  bool real_assets = true;         // false: an engine with no asset directory
  std::filesystem::path assets;    // a test's own asset directory, instead of the repository's
  std::uint64_t seed = 1;
  std::filesystem::path profile;   // empty: a profile in memory
  bool offline = false;
};

class TestWorld {
 public:
  explicit TestWorld(WorldOptions options = {});
  ~TestWorld();

  vk::Engine& engine() { return *engine_; }
  vk::ProfileStore& profile() { return *profile_; }
  vk::LocalGameServices& games() { return *games_; }
  vk::DesktopDevice& device() { return *device_; }

  void frames(int n, float dt = 1.0f / 60.0f) { engine_->run_frames(n, dt); }
  // Runs whole frames until at least s seconds of real (unscaled) time have passed.
  void seconds(double s, float dt = 1.0f / 60.0f);

  // Runs frames, sleeping a millisecond between them, until done() or wall_seconds of wall-clock
  // time have passed; true when done. For work on other threads (streams, servers).
  bool frames_until(const std::function<bool()>& done, double wall_seconds, float dt = 1.0f / 60.0f);

  // An object by path from the scene root, shown or hidden; null when there is none.
  vk::GameObject* object(const std::string& path) const;

 private:
  std::unique_ptr<vk::ProfileStore> profile_;
  std::unique_ptr<vk::LocalGameServices> games_;
  std::unique_ptr<vk::DesktopDevice> device_;
  std::unique_ptr<vk::Engine> engine_;
};

}  // namespace vkt
