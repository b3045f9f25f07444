#include "platform/core/AssetPath.h"

#include <stdexcept>

namespace vk {

std::filesystem::path asset_path(const std::filesystem::path& dir, const std::string& name) {
  auto bad = [&name](const char* why) { return std::invalid_argument("file \"" + name + "\": " + why); };
  std::filesystem::path rel(name);
  if (name.empty() || rel.is_absolute() || rel.has_root_name()) throw bad("expected a path inside the asset folder");
  for (const auto& part : rel)
    if (part == "..") throw bad("expected a path inside the asset folder");
  if (dir.empty()) throw bad("there is no asset folder to read it from");
  return dir / rel;
}

}  // namespace vk
