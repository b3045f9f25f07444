#pragma once
// The services a game component may call. One process-wide set, filled in by the app at start-up
// or by a test fixture; a field left null means the service is absent.
namespace vk {

class ProfileStore;
class GameServices;
class Device;

struct Services {
  ProfileStore* profile = nullptr;
  GameServices* games = nullptr;
  Device* device = nullptr;
};

Services& services();

}  // namespace vk
