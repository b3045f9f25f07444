#include "state/SceneStart.h"

#include <vector>

namespace state {
namespace {

// Built on first use: registrations run from other files' static initialisers.
std::vector<Reset>& resets() {
  static std::vector<Reset> all;
  return all;
}

}  // namespace

bool on_scene_start(Reset reset) {
  resets().push_back(reset);
  return true;
}

void scene_start() {
  for (Reset r : resets()) r();
}

}  // namespace state
