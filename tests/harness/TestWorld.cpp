#include "harness/TestWorld.h"

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "platform/core/Random.h"
#include "platform/services/DesktopDevice.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/Services.h"

namespace vkt {

std::filesystem::path source_dir() { return VELKOR_SOURCE_DIR; }
std::filesystem::path asset_dir() { return source_dir() / "assets"; }

AssetOverlay::AssetOverlay(const std::vector<std::pair<int, std::filesystem::path>>& scenes) {
  namespace fs = std::filesystem;
  const fs::path real = asset_dir();
  for (const auto& entry : fs::directory_iterator(real))
    if (entry.path().filename() != "scenes") fs::create_symlink(entry.path(), dir_ / entry.path().filename().string());
  fs::create_directories(dir_ / "scenes");
  for (const auto& entry : fs::directory_iterator(real / "scenes")) {
    const std::string file = entry.path().filename().string();
    bool replaced = false;
    for (const auto& [index, with] : scenes) replaced |= file.starts_with(std::to_string(index) + "_");
    if (!replaced) fs::create_symlink(entry.path(), dir_ / "scenes" / file);
  }
  for (const auto& [index, with] : scenes)
    fs::create_symlink(with, dir_ / "scenes" / (std::to_string(index) + "_" + with.filename().string().substr(2)));
}

const std::filesystem::path& sandbox_assets() {
  static const AssetOverlay overlay({{1, asset_dir() / "sandbox" / "1_sandbox.json"}});
  return overlay.path();
}

TempDir::TempDir() {
  std::random_device rd;
  path_ = std::filesystem::temp_directory_path() / ("velkor-test-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

TestWorld::TestWorld(WorldOptions o) {
  vk::reset_class_state();
  vk::Random::seed(o.seed);
  profile_ = std::make_unique<vk::ProfileStore>(o.profile);
  games_ = std::make_unique<vk::LocalGameServices>(*profile_, o.offline);
  device_ = std::make_unique<vk::DesktopDevice>(o.offline, true);
  vk::services() = vk::Services{profile_.get(), games_.get(), device_.get()};
  std::filesystem::path dir = !o.assets.empty() ? o.assets : o.real_assets ? asset_dir() : std::filesystem::path{};
  engine_ = std::make_unique<vk::Engine>(dir);
}

TestWorld::~TestWorld() {
  // The engine goes first, while the services are still published.
  engine_.reset();
  vk::services() = vk::Services{};
}

void TestWorld::seconds(double s, float dt) {
  // The small allowance keeps rounding in the summed frame times from costing an extra frame.
  double until = engine_->clock().realtime + s - 1e-9;
  while (engine_->clock().realtime < until && !engine_->quit_requested()) engine_->step_frame(dt);
}

double slow_factor() {
#if defined(__SANITIZE_ADDRESS__)  // gcc
  return 4;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)  // clang
  return 4;
#endif
#endif
  return 1;
}

bool TestWorld::frames_until(const std::function<bool()>& done, double wall_seconds, float dt) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(wall_seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    engine_->step_frame(dt);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

vk::GameObject* TestWorld::object(const std::string& path) const {
  size_t slash = path.find('/');
  std::string first = path.substr(0, slash);
  for (vk::GameObject* r : engine_->roots())
    if (r->name == first) {
      if (slash == std::string::npos) return r;
      // Roots may share a name, so a miss here goes on to the next one.
      if (vk::GameObject* hit = r->find_child(path.substr(slash + 1))) return hit;
    }
  return nullptr;
}

}  // namespace vkt
