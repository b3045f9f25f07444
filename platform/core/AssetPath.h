#pragma once
// A file named by asset data ("terrain/map0.r16"), resolved inside the asset folder.
#include <filesystem>
#include <string>

namespace vk {

// dir / name; throws std::invalid_argument when name is empty, absolute or climbs out with "..",
// or when there is no asset folder.
std::filesystem::path asset_path(const std::filesystem::path& dir, const std::string& name);

}  // namespace vk
