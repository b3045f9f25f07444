#pragma once
// Shared by the fuzz targets: the entry point libFuzzer (or the replay driver) calls, and scratch
// files for the readers that take a path.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A folder of this process, removed at exit; in memory (/dev/shm) where there is one, since the
// profile target syncs on every save.
const std::filesystem::path& scratch_dir();
// Writes bytes to a file (its folder made first) and returns its path.
std::filesystem::path write_file(const std::filesystem::path& file, std::string_view bytes);

}  // namespace fuzz
