#pragma once
// Writes screenshots.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace vk::gl {

// RGBA pixels, top row first. False when the file cannot be written.
bool write_png(const std::filesystem::path& file, int width, int height,
               const std::vector<std::uint8_t>& rgba);

}  // namespace vk::gl
