/*
 * Limits graphics settings as they are stored: levels to 0..2, and negative sizes to 0, the
 * screen's own.
 */
#include "platform/render/Quality.h"

#include <algorithm>

namespace vk {

Quality& Quality::get() { return Engine::current().service<Quality>(); }

void Quality::set_level(int level) { level_ = std::clamp(level, 0, kLevels - 1); }

void Quality::set_resolution(int width, int height, bool fullscreen) {
  resolution_ = {std::max(0, width), std::max(0, height), fullscreen};
}

}  // namespace vk
